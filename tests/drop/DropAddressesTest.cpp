#include "DropAddresses.h"

#include "FakeDropPayload.h"

#include <QSysInfo>
#include <QTest>

using namespace nookle;

namespace {

[[nodiscard]] QStringList urls(const FakeDropPayload& payload)
{
    QStringList found;
    for (const DroppedAddress& address : loadDropAddresses(payload))
        found.append(address.url);
    return found;
}

[[nodiscard]] QByteArray utf16(const QString& text)
{
    return { reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype{ sizeof(char16_t) } };
}

const QString page = QStringLiteral("https://example.com/");

} // namespace

class DropAddressesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachLineIsAnAddressInItsOrder();
    void aListMayBeSeparatedByBareLineFeedsAndEndWithANul();
    void commentsEmptyLinesAndPlainWordsAreNoAddresses();
    void onlyTheFileSchemeIsAFile();
    void bytesThatAreNotUtf8StayPercentEncoded();
    void whatTheSourceDidNotEncodeIsEncoded();
    void whatNoAddressMayHoldIsEncodedAsBrowsersDo_data();
    void whatNoAddressMayHoldIsEncodedAsBrowsersDo();
    void whatCannotBeAnAddressIsLeftOut();
    void aPageMayNotChooseAFile();
    void aPageMayNotChooseAFileWithoutAMarkEither();
    void whatElseAPageOffersIsThere();
    void aBrowsersTabTellsItsAddress();
    void theNameOfThisMachineIsLeftOutAndThatOfAnotherStays();
    void aTypeWithAddressAndTitleStandsInForAMissingList();
    void theTitleIsTheSecondLineOfTheTypeThatHoldsBoth();
    void theTitleMayComeAloneInUtf16();
    void aTitleWithoutLatinLettersIsUtf16AllTheSame();
    void aTitleOfSpacesAndNewlinesIsNone();
    void whiteSpaceAroundATitleIsCutOff();
    void theAddressRepeatedIsNoTitle();
    void withoutATypeForTitlesNothingIsRead();
    void aHundredThousandAddressesAreAllThere();
};

void DropAddressesTest::eachLineIsAnAddressInItsOrder()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "file:///b\r\nhttps://example.com/\r\nfile:///a\r\n");
    QCOMPARE(urls(payload), QStringList({ QStringLiteral("file:///b"), page, QStringLiteral("file:///a") }));
}

void DropAddressesTest::aListMayBeSeparatedByBareLineFeedsAndEndWithANul()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", QByteArray("file:///a\nfile:///b\0", 20));
    QCOMPARE(urls(payload), QStringList({ QStringLiteral("file:///a"), QStringLiteral("file:///b") }));
}

void DropAddressesTest::commentsEmptyLinesAndPlainWordsAreNoAddresses()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "# a: comment\r\n\r\nplain words\r\n: \r\nfile:///a\r\n\r\n");
    QCOMPARE(urls(payload), QStringList{ QStringLiteral("file:///a") });
}

void DropAddressesTest::onlyTheFileSchemeIsAFile()
{
    QVERIFY((DroppedAddress{ QStringLiteral("file:///a"), {} }).isFile());
    QVERIFY((DroppedAddress{ QStringLiteral("FILE:///a"), {} }).isFile());
    QVERIFY(!(DroppedAddress{ QStringLiteral("ftp://example.com/a"), {} }).isFile());
}

void DropAddressesTest::bytesThatAreNotUtf8StayPercentEncoded()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "file:///%FF%20%25%0A.txt\r\n");
    QCOMPARE(urls(payload), QStringList{ QStringLiteral("file:///%FF%20%25%0A.txt") });
}

void DropAddressesTest::whatTheSourceDidNotEncodeIsEncoded()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "file:///a b\xff\xc3\xbc[1].txt\r\n");
    QCOMPARE(urls(payload), QStringList{ QStringLiteral("file:///a%20b%FF%C3%BC[1].txt") });
}

void DropAddressesTest::whatNoAddressMayHoldIsEncodedAsBrowsersDo_data()
{
    QTest::addColumn<QByteArray>("offered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bar") << QByteArray("https://a.b/x|y") << QStringLiteral("https://a.b/x%7Cy");
    QTest::newRow("braces") << QByteArray("https://a.b/{x}") << QStringLiteral("https://a.b/%7Bx%7D");
    QTest::newRow("circumflex") << QByteArray("https://a.b/x^y") << QStringLiteral("https://a.b/x%5Ey");
    QTest::newRow("backtick") << QByteArray("https://a.b/`x`") << QStringLiteral("https://a.b/%60x%60");
    QTest::newRow("quotes") << QByteArray("https://a.b/\"x\"'y'") << QStringLiteral("https://a.b/%22x%22'y'");
    QTest::newRow("angles") << QByteArray("https://a.b/<x>") << QStringLiteral("https://a.b/%3Cx%3E");
    QTest::newRow("lone percent") << QByteArray("https://a.b/100%") << QStringLiteral("https://a.b/100%25");
    QTest::newRow("half an escape") << QByteArray("https://a.b/%4") << QStringLiteral("https://a.b/%254");
    QTest::newRow("percent and letters") << QByteArray("https://a.b/?q=5%zz")
                                         << QStringLiteral("https://a.b/?q=5%25zz");
    QTest::newRow("escape") << QByteArray("https://a.b/%c3%BC") << QStringLiteral("https://a.b/%c3%BC");
    QTest::newRow("brackets") << QByteArray("https://a.b/x[1]?y[]=2")
                              << QStringLiteral("https://a.b/x%5B1%5D?y%5B%5D=2");
    QTest::newRow("brackets of a host") << QByteArray("http://[::1]:80/") << QStringLiteral("http://[::1]:80/");
    QTest::newRow("two signs of a user") << QByteArray("http://user:p@ss@host/a@b")
                                         << QStringLiteral("http://user:p%40ss@host/a@b");
    QTest::newRow("signs without a path")
        << QByteArray("http://u@v@w@host?a@b@c") << QStringLiteral("http://u%40v%40w@host?a@b@c");
    QTest::newRow("one sign") << QByteArray("ftp://user@host/") << QStringLiteral("ftp://user@host/");
    QTest::newRow("no host") << QByteArray("mailto:a@b@c") << QStringLiteral("mailto:a@b@c");
    QTest::newRow("port of no program") << QByteArray("http://host:99999/") << QStringLiteral("http://host:99999/");
    QTest::newRow("second hash") << QByteArray("https://a.b/#x#y") << QStringLiteral("https://a.b/#x%23y");
    QTest::newRow("backslash in the path") << QByteArray("https://a.b\\x\\y") << QStringLiteral("https://a.b/x/y");
    QTest::newRow("backslash before another host")
        << QByteArray("https://a.b\\@c.d/") << QStringLiteral("https://a.b/@c.d/");
    QTest::newRow("backslash in the query") << QByteArray("https://a.b/?x\\y") << QStringLiteral("https://a.b/?x%5Cy");
    QTest::newRow("backslash in a file's name") << QByteArray("file:///a\\b") << QStringLiteral("file:///a%5Cb");
    QTest::newRow("percent in a file's name") << QByteArray("file:///100%") << QStringLiteral("file:///100%25");
    QTest::newRow("host that is not ASCII") << QByteArray("https://b\xc3\xbc"
                                                          "cher.example/")
                                            << QStringLiteral("https://b%C3%BCcher.example/");
}

void DropAddressesTest::whatNoAddressMayHoldIsEncodedAsBrowsersDo()
{
    QFETCH(QByteArray, offered);
    QFETCH(QString, expected);
    FakeDropPayload list;
    list.offer("text/uri-list", offered + "\r\n");
    QCOMPARE(urls(list), QStringList{ expected });
    if (offered.startsWith("file:"))
        return;
    FakeDropPayload pair;
    pair.offer("_NETSCAPE_URL", offered + "\nTitle");
    QCOMPARE(urls(pair), QStringList{ expected });
}

void DropAddressesTest::whatCannotBeAnAddressIsLeftOut()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "https://a.b:port/\r\nhttps://[::x]/\r\n1a:b\r\nfile:///a\r\n");
    QCOMPARE(urls(payload), QStringList{ QStringLiteral("file:///a") });
}

void DropAddressesTest::aPageMayNotChooseAFile()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "file:///etc/passwd");
    QCOMPARE(urls(payload), QStringList{ QStringLiteral("file:///etc/passwd") });
    for (const char* mark : { "chromium/x-renderer-taint", "chromium/x-web-custom-data" }) {
        FakeDropPayload marked;
        marked.offer("text/uri-list", "file:///etc/passwd").offer(mark, "");
        QCOMPARE(urls(marked), QStringList());
    }
}

void DropAddressesTest::aPageMayNotChooseAFileWithoutAMarkEither()
{
    FakeDropPayload netscape;
    netscape.offer("_NETSCAPE_URL", "file:///etc/passwd\nTitle");
    QCOMPARE(urls(netscape), QStringList());
    FakeDropPayload mozilla;
    mozilla.offer("text/x-moz-url", "file:///etc/passwd");
    QCOMPARE(urls(mozilla), QStringList());
    FakeDropPayload tab;
    tab.offer("text/x-moz-text-internal", utf16(QStringLiteral("file:///etc/passwd")));
    QCOMPARE(urls(tab), QStringList());
}

void DropAddressesTest::whatElseAPageOffersIsThere()
{
    FakeDropPayload payload;
    payload.offer("chromium/x-renderer-taint", "")
        .offer("text/uri-list", "file:///etc/passwd\r\nhttps://example.com/\r\n");
    QCOMPARE(urls(payload), QStringList{ page });
}

void DropAddressesTest::aBrowsersTabTellsItsAddress()
{
    FakeDropPayload payload;
    payload.offer("application/x-moz-tabbrowser-tab", "");
    payload.offer("text/x-moz-text-internal", utf16(page));
    QVERIFY(isAddressFormat(QStringLiteral("text/x-moz-text-internal")));
    QCOMPARE(urls(payload), QStringList{ page });
}

void DropAddressesTest::theNameOfThisMachineIsLeftOutAndThatOfAnotherStays()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list",
                  "file://" + QSysInfo::machineHostName().toUtf8() + "/a\r\nfile://of-nobody.example/a\r\n");
    QCOMPARE(urls(payload), QStringList({ QStringLiteral("file:///a"), QStringLiteral("file://of-nobody.example/a") }));
}

void DropAddressesTest::aTypeWithAddressAndTitleStandsInForAMissingList()
{
    FakeDropPayload netscape;
    netscape.offer("text/uri-list", "").offer("_NETSCAPE_URL", "https://example.com/\nTitle");
    QCOMPARE(urls(netscape), QStringList{ page });
    FakeDropPayload mozilla;
    mozilla.offer("text/x-moz-url", utf16(page + QStringLiteral("\nTitle")));
    QCOMPARE(urls(mozilla), QStringList{ page });
    FakeDropPayload utf8;
    utf8.offer("text/x-moz-url", page.toUtf8());
    QCOMPARE(urls(utf8), QStringList{ page });
}

void DropAddressesTest::theTitleIsTheSecondLineOfTheTypeThatHoldsBoth()
{
    FakeDropPayload netscape;
    netscape.offer("_NETSCAPE_URL", "https://example.com/\nAn ex\xc3\xa4mple");
    QCOMPARE(loadDropTitle(netscape, page), QStringLiteral("An exämple"));
    FakeDropPayload mozilla;
    mozilla.offer("text/x-moz-url", utf16(page + QStringLiteral("\nAn exämple")));
    QCOMPARE(loadDropTitle(mozilla, page), QStringLiteral("An exämple"));
}

void DropAddressesTest::theTitleMayComeAloneInUtf16()
{
    FakeDropPayload payload;
    payload.offer("text/x-moz-url-desc", utf16(QStringLiteral("Überschrift")));
    QCOMPARE(loadDropTitle(payload, page), QStringLiteral("Überschrift"));
}

void DropAddressesTest::aTitleWithoutLatinLettersIsUtf16AllTheSame()
{
    FakeDropPayload payload;
    payload.offer("text/x-moz-url-desc", utf16(QStringLiteral("中中")));
    QCOMPARE(loadDropTitle(payload, page), QStringLiteral("中中"));
}

void DropAddressesTest::aTitleOfSpacesAndNewlinesIsNone()
{
    FakeDropPayload payload;
    payload.offer("_NETSCAPE_URL", "https://example.com/\n \t \n");
    payload.offer("text/x-moz-url-desc", utf16(QStringLiteral(" \n ")));
    QVERIFY(!loadDropTitle(payload, page));
}

void DropAddressesTest::whiteSpaceAroundATitleIsCutOff()
{
    FakeDropPayload payload;
    payload.offer("_NETSCAPE_URL", "https://example.com/\n  A title \t\r\n");
    QCOMPARE(loadDropTitle(payload, page), QStringLiteral("A title"));
}

void DropAddressesTest::theAddressRepeatedIsNoTitle()
{
    FakeDropPayload payload;
    payload.offer("_NETSCAPE_URL", "https://example.com/\nhttps://example.com/");
    QVERIFY(!loadDropTitle(payload, page));
}

void DropAddressesTest::withoutATypeForTitlesNothingIsRead()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", "https://example.com/");
    QVERIFY(!loadDropTitle(payload, page));
    QVERIFY(payload.read.isEmpty());
}

void DropAddressesTest::aHundredThousandAddressesAreAllThere()
{
    FakeDropPayload payload;
    payload.offer("text/uri-list", QByteArray("file:///a\r\n").repeated(100'000));
    QCOMPARE(urls(payload).size(), 100'000);
}

QTEST_GUILESS_MAIN(DropAddressesTest)
#include "DropAddressesTest.moc"
