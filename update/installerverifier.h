#pragma once

#include <QByteArray>
#include <QString>

// Checks a downloaded installer against its detached Ed25519 signature (64 raw
// bytes) with a public key in PEM form. Fails closed: no key, a key that does
// not read or is not an Ed25519 key, a signature of another size, an unreadable
// file or any error of the library gives false.
class InstallerVerifier
{
public:
    static constexpr int signatureSize = 64;

    static bool verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKeyPem);
    // The file as it lies on disk (mapped, not copied into memory; up to 2 GiB).
    static bool verifyFile(const QString &path, const QByteArray &signature, const QByteArray &publicKeyPem);
};
