#include "ShelfItem.h"

#include <QDateTime>
#include <QTest>

using namespace nookle;

namespace {

[[nodiscard]] ShelfItem itemWith(ShelfItem::Content content)
{
    return { QUuid::createUuid(), QDateTime::currentDateTimeUtc(), std::move(content), false };
}

[[nodiscard]] QString nameOf(ShelfItem::Content content)
{
    return itemWith(std::move(content)).displayName();
}

[[nodiscard]] LinkUrl link(const char* text)
{
    return LinkUrl::parse(QString::fromLatin1(text)).value();
}

[[nodiscard]] QString webUrlText(const QString& from)
{
    const std::optional<LinkUrl> url = ShelfItem::webURL(from);
    return url ? url->absoluteString() : QStringLiteral("none");
}

} // namespace

class ShelfItemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLinkThatIsReadCanBeOpened_data();
    void aLinkThatIsReadCanBeOpened();
    void aTextIsCalledByItsFirstLineWithoutSpacesAround_data();
    void aTextIsCalledByItsFirstLineWithoutSpacesAround();
    void aFileIsCalledByItsNameUnchanged();
    void aTitledLinkIsCalledByItsTitleEvenIfEmpty();
    void anUntitledLinkIsCalledByItsHost_data();
    void anUntitledLinkIsCalledByItsHost();
    void anUntitledLinkWithoutHostIsCalledByItsWholeAddress();
    void anImageIsCalledByItsFileNameWithoutExtension();
    void whatIsShownOfANameIsShortAndPlain_data();
    void whatIsShownOfANameIsShortAndPlain();
    void webUrlKeepsTheLetterCaseAndDropsSpacesAround();
    void webUrlRefusesWhatIsNoWebAddress_data();
    void webUrlRefusesWhatIsNoWebAddress();
    void aLinkUrlNeedsASchemeAndValidAsciiSyntax_data();
    void aLinkUrlNeedsASchemeAndValidAsciiSyntax();
    void aLinkUrlMayHoldWhatTheSyntaxAllows();
    void aSavedLinkMayHoldBracketsAndFurtherHashes();
    void aSchemeIsInLowerCase();
    void itemsAreEqualWhenAllFieldsAre();
    void linksThatDifferInLetterCaseAreNotEqual();
};

void ShelfItemTest::aTextIsCalledByItsFirstLineWithoutSpacesAround_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("newlines first") << QStringLiteral("\n\n  hello world  \nsecond") << QStringLiteral("hello world");
    QTest::newRow("three spaces") << QStringLiteral("   ") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only newlines") << QStringLiteral("\n\r\n") << QStringLiteral("\n\r\n");
    QTest::newRow("spaces, then a line") << QStringLiteral("  \nsecond") << QString();
    QTest::newRow("tabs and wide spaces") << QStringLiteral("\t\u00a0\u3000x\u2003\t") << QStringLiteral("x");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("a");
    QTest::newRow("vertical tab") << QStringLiteral("a\vb") << QStringLiteral("a");
    QTest::newRow("form feed") << QStringLiteral("a\fb") << QStringLiteral("a");
    QTest::newRow("next line") << QStringLiteral("a\u0085b") << QStringLiteral("a");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << QStringLiteral("a");
    QTest::newRow("no newline") << QStringLiteral("a\u001cb") << QStringLiteral("a\u001cb");
}

void ShelfItemTest::aTextIsCalledByItsFirstLineWithoutSpacesAround()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(nameOf(TextContent{ text }), name);
}

void ShelfItemTest::aFileIsCalledByItsNameUnchanged()
{
    QCOMPARE(nameOf(FileContent{ "x", QStringLiteral(" a.tar.gz ") }), QStringLiteral(" a.tar.gz "));
}

void ShelfItemTest::aTitledLinkIsCalledByItsTitleEvenIfEmpty()
{
    const LinkUrl url = link("https://example.com/");
    QCOMPARE(nameOf(LinkContent{ url, QStringLiteral("Example"), false }), QStringLiteral("Example"));
    QCOMPARE(nameOf(LinkContent{ url, QString(), false }), QString());
}

void ShelfItemTest::anUntitledLinkIsCalledByItsHost_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("host");
    QTest::newRow("plain") << QByteArray("https://example.com/a/b") << QStringLiteral("example.com");
    QTest::newRow("letter case") << QByteArray("https://Example.COM") << QStringLiteral("Example.COM");
    QTest::newRow("port") << QByteArray("https://example.com:8080?q") << QStringLiteral("example.com");
    QTest::newRow("user") << QByteArray("https://me:secret@example.com#f") << QStringLiteral("example.com");
    QTest::newRow("IPv6") << QByteArray("http://[fe80::1]:80/") << QStringLiteral("fe80::1");
    QTest::newRow("at sign in the path") << QByteArray("https://example.com/@me:1") << QStringLiteral("example.com");
    QTest::newRow("encoded name") << QByteArray("http://xn--bcher-kva.example/")
                                  << QStringLiteral("xn--bcher-kva.example");
}

void ShelfItemTest::anUntitledLinkIsCalledByItsHost()
{
    QFETCH(QByteArray, url);
    QFETCH(QString, host);
    QCOMPARE(nameOf(LinkContent{ link(url.constData()), {}, false }), host);
}

void ShelfItemTest::anUntitledLinkWithoutHostIsCalledByItsWholeAddress()
{
    for (const char* text : { "mailto:a@example.com", "file:///tmp/a", "http://", "x:///a@b:c" })
        QCOMPARE(nameOf(LinkContent{ link(text), {}, false }), QString::fromLatin1(text));
}

void ShelfItemTest::anImageIsCalledByItsFileNameWithoutExtension()
{
    QCOMPARE(nameOf(ImageContent{ QStringLiteral("Shot 1.png") }), QStringLiteral("Shot 1"));
    QCOMPARE(nameOf(ImageContent{ QStringLiteral("photo.tar.gz") }), QStringLiteral("photo.tar"));
    QCOMPARE(nameOf(ImageContent{ QStringLiteral("photo") }), QStringLiteral("photo"));
    QCOMPARE(nameOf(ImageContent{ QStringLiteral("a.b/photo") }), QStringLiteral("a.b/photo"));
}

void ShelfItemTest::whatIsShownOfANameIsShortAndPlain_data()
{
    QTest::addColumn<ShelfItem::Content>("content");
    QTest::addColumn<QString>("shown");
    const QString longest(50'000'000, QLatin1Char('a'));
    const QString cut = QString(150, QLatin1Char('a')) + QChar(0x2026) + QString(149, QLatin1Char('a'));
    const auto row = [](const char* title, ShelfItem::Content content, const QString& shown) {
        QTest::newRow(title) << std::move(content) << shown;
    };
    row("a text", TextContent{ QStringLiteral("\n  words  \nmore") }, QStringLiteral("words"));
    row("a blank first line", TextContent{ QStringLiteral("  \t\n \n words \nmore") }, QStringLiteral("words"));
    row("a text of one line", TextContent{ longest }, cut);
    row("a long line after empty ones", TextContent{ QString(QLatin1String("\n\n \t") + longest) }, cut);
    row("a direction in a text", TextContent{ QStringLiteral("a\u202eb") }, QStringLiteral("ab"));
    row("a direction in a file name", FileContent{ {}, QStringLiteral("a\u202egpj.exe") }, QStringLiteral("agpj.exe"));
    row("a line feed in an image name", ImageContent{ QStringLiteral("a\nb.png") }, QStringLiteral("a b"));
    row("a title", LinkContent{ link("https://example.com/"), longest, false }, cut);
    row("an address", LinkContent{ link("mailto:a@example.com"), {}, false }, QStringLiteral("mailto:a@example.com"));
}

void ShelfItemTest::whatIsShownOfANameIsShortAndPlain()
{
    QFETCH(const ShelfItem::Content, content);
    QFETCH(const QString, shown);
    QCOMPARE(itemWith(content).shownName(), shown);
}

void ShelfItemTest::webUrlKeepsTheLetterCaseAndDropsSpacesAround()
{
    QCOMPARE(webUrlText(QStringLiteral("  HTTPS://Example.COM/Path?Q=%c3%BC \n")),
             QStringLiteral("HTTPS://Example.COM/Path?Q=%c3%BC"));
    QCOMPARE(webUrlText(QStringLiteral("http://localhost:3000")), QStringLiteral("http://localhost:3000"));
}

void ShelfItemTest::webUrlRefusesWhatIsNoWebAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bare host") << QStringLiteral("example.com");
    QTest::newRow("FTP") << QStringLiteral("ftp://example.com/");
    QTest::newRow("scheme alone") << QStringLiteral("https://");
    QTest::newRow("no authority") << QStringLiteral("https:example");
    QTest::newRow("empty host") << QStringLiteral("https:///path");
    QTest::newRow("file") << QStringLiteral("file:///tmp/a");
    QTest::newRow("file on a host") << QStringLiteral("file://host/a");
    QTest::newRow("mail") << QStringLiteral("mailto:a@example.com");
    QTest::newRow("two words") << QStringLiteral("https://example.com and more");
    QTest::newRow("two lines") << QStringLiteral("https://example.com\nhttps://example.org");
    QTest::newRow("not ASCII") << QStringLiteral("https://b\u00fccher.example/");
    QTest::newRow("empty") << QString();
}

void ShelfItemTest::webUrlRefusesWhatIsNoWebAddress()
{
    QFETCH(QString, text);
    QCOMPARE(webUrlText(text), QStringLiteral("none"));
}

void ShelfItemTest::aLinkUrlNeedsASchemeAndValidAsciiSyntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("/a/b");
    QTest::newRow("space") << QStringLiteral("http://a/ b");
    QTest::newRow("control character") << QStringLiteral("http://a/\u0001");
    QTest::newRow("NUL") << QStringLiteral("http://a/") + QChar(u'\0');
    QTest::newRow("half an escape") << QStringLiteral("http://a/%4");
    QTest::newRow("not ASCII") << QStringLiteral("http://a/\u00fc");
    QTest::newRow("port of letters") << QStringLiteral("http://a:b/");
    QTest::newRow("bracket in the path") << QStringLiteral("http://a/[b]");
    QTest::newRow("bracket in the query") << QStringLiteral("http://a/?b[]=c");
    QTest::newRow("bracket in the host") << QStringLiteral("http://a[b]/");
    QTest::newRow("two fragments") << QStringLiteral("http://a/#b#c");
    QTest::newRow("two users") << QStringLiteral("http://a@b@c/");
    QTest::newRow("bar") << QStringLiteral("http://a/|");
    QTest::newRow("backslash") << QStringLiteral("http://a\\b");
    QTest::newRow("quote") << QStringLiteral("http://a/\"");
    QTest::newRow("no address in brackets") << QStringLiteral("http://[a]/");
    QTest::newRow("open bracket") << QStringLiteral("http://[::1/");
    QTest::newRow("words behind the bracket") << QStringLiteral("http://[::1]a/");
    QTest::newRow("digit before the scheme") << QStringLiteral("1http://a/");
}

void ShelfItemTest::aLinkUrlNeedsASchemeAndValidAsciiSyntax()
{
    QFETCH(QString, text);
    QVERIFY(!LinkUrl::parse(text));
}

void ShelfItemTest::aLinkUrlMayHoldWhatTheSyntaxAllows()
{
    for (const char* text : { "http://a%20b/", "http://%C3%BC.example/", "http://[v1.a:b]/", "http://[2001:db8::7]:80",
                              "http://user:pass%40@a/", "http://a:/", "http://a:99999/",
                              "http://a:184467440737095516160000000080/", "http://[::1]:65536/", "urn:isbn:0451450523",
                              "http://a/;b=c,d?e=f/?#g/?", "tel:+1-816-555-1212", "x:", "file:///a/b" }) {
        const auto url = LinkUrl::parse(QString::fromLatin1(text));
        QVERIFY2(url, text);
        QCOMPARE(url->absoluteString(), QString::fromLatin1(text));
    }
}

void ShelfItemTest::aSavedLinkMayHoldBracketsAndFurtherHashes()
{
    for (const char* text : { "http://a/[b]", "http://a/?b[]=c", "http://a/#b#c", "http://%C3%BC.example/" })
        QVERIFY2(LinkUrl::parseSaved(QString::fromLatin1(text)), text);
    for (const char* text : { "", "/a", "http://a/ b", "a" })
        QVERIFY2(!LinkUrl::parseSaved(QString::fromLatin1(text)), text);
    QCOMPARE(LinkUrl::parseSaved(QStringLiteral("http://a/[b]"))->host(), QStringLiteral("a"));
}

void ShelfItemTest::aSchemeIsInLowerCase()
{
    QCOMPARE(link("HtTpS://a/").scheme(), QStringLiteral("https"));
}

void ShelfItemTest::itemsAreEqualWhenAllFieldsAre()
{
    const ShelfItem item{ QUuid::createUuid(), QDateTime::currentDateTimeUtc(), TextContent{ QStringLiteral("a") },
                          false };
    QVERIFY(item == ShelfItem(item));
    ShelfItem other = item;
    other.id = QUuid::createUuid();
    QVERIFY(item != other);
    other = item;
    other.createdAt = item.createdAt.addMSecs(1);
    QVERIFY(item != other);
    other = item;
    other.content = TextContent{ QStringLiteral("b") };
    QVERIFY(item != other);
    other.content = ImageContent{ QStringLiteral("a") };
    QVERIFY(item != other);
    other = item;
    other.pinned = true;
    QVERIFY(item != other);
}

void ShelfItemTest::linksThatDifferInLetterCaseAreNotEqual()
{
    QVERIFY(link("http://example.com/") == link("http://example.com/"));
    QVERIFY(link("http://example.com/") != link("http://Example.com/"));
}

void ShelfItemTest::aLinkThatIsReadCanBeOpened_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("plain") << QByteArray("https://Example.com/a%2fb?c#d")
                           << QByteArray("https://example.com/a%2Fb?c#d");
    QTest::newRow("escapes in the host") << QByteArray("http://m%C3%BCller.example/a")
                                         << QByteArray("http://xn--mller-kva.example/a");
    QTest::newRow("escaped letter in the host")
        << QByteArray("http://%65xample.com/") << QByteArray("http://example.com/");
    QTest::newRow("IPv6") << QByteArray("http://[::1]:80/") << QByteArray("http://[::1]:80/");
    QTest::newRow("mail") << QByteArray("mailto:a@example.com") << QByteArray("mailto:a@example.com");
}

void ShelfItemTest::aLinkThatIsReadCanBeOpened()
{
    QFETCH(const QByteArray, address);
    QFETCH(const QByteArray, opened);
    const QUrl url = link(address.constData()).url();
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), opened);
}

QTEST_GUILESS_MAIN(ShelfItemTest)
#include "ShelfItemTest.moc"
