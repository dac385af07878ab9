// The installer signature check against Ed25519 keys and signatures made in
// the test: it accepts exactly the signed bytes under the right key and fails
// closed on everything else.
#include "installerverifier.h"
#include "testkeys.h"

#include <QTemporaryDir>
#include <QtTest>

// The keys, the data and its signature are made once and then only read. Rows that need damaged
// input change copies, so the order of the tests does not matter.
class TestInstallerVerifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verify_data();
    void verify();
    void verifyFile();

private:
    TestKey key;
    // A second valid pair, to show that a sound signature is refused under somebody else's key.
    TestKey otherKey;
    QByteArray data;
    QByteArray signature;
};

void TestInstallerVerifier::initTestCase()
{
    QVERIFY(key.isValid());
    QVERIFY(otherKey.isValid());
    data = QByteArray(10239, '\0');
    // The cast keeps the low byte. As 7 is odd, the pattern runs through all 256 values before it
    // repeats: 0, 7, 14 and so on. It starts with a zero byte, so code that treats the data as
    // text would stop at once.
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    signature = key.sign(data);
    // An Ed25519 signature is 64 bytes long, which the length rows below rely on.
    QCOMPARE(signature.size(), InstallerVerifier::signatureSize);
}

void TestInstallerVerifier::verify_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("sig");
    QTest::addColumn<QByteArray>("pem");
    QTest::addColumn<bool>("accepted");

    const QByteArray pem = key.publicPem();
    QVERIFY(pem.startsWith("-----BEGIN PUBLIC KEY-----"));
    QByteArray changed = data;
    // QByteArray copies on write, so the shared original stays as it was signed.
    changed[5000] = char(changed[5000] ^ 1);
    QByteArray flipped = signature;
    flipped[0] = char(flipped[0] ^ 1);
    // X25519 keys serve key exchange and cannot sign. The PEM text itself is well formed, so the
    // refusal has to come from the kind of key.
    TestKey exchangeKey(EVP_PKEY_X25519); // a key of another kind
    QVERIFY(exchangeKey.isValid());

    QTest::newRow("signed bytes, right key") << data << signature << pem << true;
    // Ed25519 can sign an empty message, so empty data alone is no reason to refuse.
    QTest::newRow("empty data signed") << QByteArray() << key.sign(QByteArray()) << pem << true;
    QTest::newRow("one bit of the data changed") << changed << signature << pem << false;
    QTest::newRow("one bit of the signature changed") << data << flipped << pem << false;
    QTest::newRow("data cut short") << data.left(data.size() - 1) << signature << pem << false;
    QTest::newRow("another key") << data << signature << otherKey.publicPem() << false;
    QTest::newRow("no key") << data << signature << QByteArray() << false;
    // The body is far too short for a key and the closing line is absent.
    QTest::newRow("key that does not read")
        << data << signature << QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA\n") << false;
    QTest::newRow("key of another kind") << data << signature << exchangeKey.publicPem() << false;
    QTest::newRow("signature too short") << data << signature.left(63) << pem << false;
    // The first 64 of the 65 bytes are a valid signature, so the length must match exactly and not
    // just be sufficient.
    QTest::newRow("signature too long") << data << signature + 'x' << pem << false;
    QTest::newRow("no signature") << data << QByteArray() << pem << false;
}

void TestInstallerVerifier::verify()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, sig);
    QFETCH(QByteArray, pem);
    QFETCH(bool, accepted);
    QCOMPARE(InstallerVerifier::verify(bytes, sig, pem), accepted);
}

void TestInstallerVerifier::verifyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ZENTROK VIDEO PLAYER.exe"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
    // Closing writes buffered bytes to disk; the check opens the file by its path and would
    // otherwise see less.
    file.close();

    QVERIFY(InstallerVerifier::verifyFile(path, signature, key.publicPem()));
    QVERIFY(!InstallerVerifier::verifyFile(path, signature, otherKey.publicPem()));
    // A file that cannot be read gives false, the same answer as a wrong signature.
    QVERIFY(!InstallerVerifier::verifyFile(dir.filePath(QStringLiteral("missing.exe")), signature,
                                           key.publicPem()));
    QVERIFY(!InstallerVerifier::verifyFile(dir.path(), signature, key.publicPem())); // a folder
    // A file changed after signing.
    QVERIFY(file.open(QIODevice::Append));
    file.write("!");
    file.close();
    QVERIFY(!InstallerVerifier::verifyFile(path, signature, key.publicPem()));
}

// No window is needed, so this main creates only a QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(TestInstallerVerifier)
#include "tst_installerverifier.moc"
