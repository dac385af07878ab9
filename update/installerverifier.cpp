/*
 * Checks a detached Ed25519 signature with OpenSSL, over bytes in memory or over a whole file.
 * verifyFile brings the file into view, mapped where possible, and leaves the decision to verify.
 * Every failure along the way, from an unreadable key to a short read, gives false, so callers
 * cannot tell the causes apart.
 */
#include "installerverifier.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <limits>
#include <memory>

namespace {

// The three deleters let unique_ptr free the OpenSSL objects on every return path.
struct BioFree {
    void operator()(BIO *b) const { BIO_free(b); }
};
struct KeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};

} // namespace

bool InstallerVerifier::verify(const QByteArray &data, const QByteArray &signature,
                               const QByteArray &publicKeyPem)
{
    if (publicKeyPem.isEmpty() || signature.size() != signatureSize)
        return false;

    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), publicKeyPem.size()));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    bool ok = false;
    // A PEM key of another type parses too, so the type is tested before use.
    if (key && EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519) {
        std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
        // Ed25519 signs the message itself: no digest, one call over all of it.
        ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
             EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                              size_t(signature.size()),
                              reinterpret_cast<const unsigned char *>(data.constData()),
                              size_t(data.size())) == 1;
    }
    // Leave no error behind for other users of the library on this thread.
    ERR_clear_error();
    return ok;
}

bool InstallerVerifier::verifyFile(const QString &path, const QByteArray &signature,
                                   const QByteArray &publicKeyPem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // Zero bytes cannot be mapped, so an empty file is verified as empty data.
    if (size == 0)
        return verify(QByteArray(), signature, publicKeyPem);
    // The size is cast to int below, so files above 2147483647 bytes are refused instead of being
    // cut short.
    if (size < 0 || size > std::numeric_limits<int>::max())
        return false;
    // Mapped rather than read: an installer is large, and Ed25519 needs all of
    // it at once.
    if (const uchar *mapped = file.map(0, size)) {
        // fromRawData does not copy, so verify must finish before the unmap.
        const bool ok = verify(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(size)),
                               signature, publicKeyPem);
        file.unmap(const_cast<uchar *>(mapped));
        return ok;
    }
    // Fallback when mapping fails; a partial read is refused.
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || data.size() != size)
        return false;
    return verify(data, signature, publicKeyPem);
}
