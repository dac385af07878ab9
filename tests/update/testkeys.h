#pragma once

// Key pairs and signatures made at run time with OpenSSL, for the tests of the
// installer check. Nothing here is stored.

#include <QByteArray>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

class TestKey
{
public:
    // A fresh key of the given type (EVP_PKEY_ED25519, EVP_PKEY_X25519, ...).
    explicit TestKey(int type = EVP_PKEY_ED25519)
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(type, nullptr);
        if (ctx && EVP_PKEY_keygen_init(ctx) == 1)
            EVP_PKEY_keygen(ctx, &key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestKey() { EVP_PKEY_free(key); }
    TestKey(const TestKey &) = delete;
    TestKey &operator=(const TestKey &) = delete;

    bool isValid() const { return key != nullptr; }

    QByteArray publicPem() const
    {
        QByteArray pem;
        BIO *bio = BIO_new(BIO_s_mem());
        if (bio && PEM_write_bio_PUBKEY(bio, key) == 1) {
            char *data = nullptr;
            const long size = BIO_get_mem_data(bio, &data);
            pem = QByteArray(data, int(size));
        }
        BIO_free(bio);
        return pem;
    }

    // The detached Ed25519 signature of `data` (64 bytes).
    QByteArray sign(const QByteArray &data) const
    {
        QByteArray signature;
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        size_t size = 0;
        const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
        if (ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
            EVP_DigestSign(ctx, nullptr, &size, in, size_t(data.size())) == 1) {
            signature.resize(int(size));
            if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &size, in,
                               size_t(data.size())) != 1)
                signature.clear();
        }
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY *key = nullptr;
};
