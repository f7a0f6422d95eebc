/*
 * Computes MD5, SHA-256 and HMAC-SHA-256 with OpenSSL. Each computation fills a Digest with raw
 * bytes and their count, which Base64 then turns into text, while Check turns a failed call into
 * an exception.
 */
#include "backends/cloud/Digest.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace LocalCloud {

namespace {

struct Digest {
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned size = 0;

    std::string Base64() const
    {
        // Base64 takes four characters for every three bytes begun, plus the closing zero that
        // OpenSSL writes. The largest digest, 64 bytes, needs 88 + 1 of these 128.
        std::array<unsigned char, 2 * EVP_MAX_MD_SIZE> text{};
        // The returned length leaves out the closing zero; a SHA-256 of 32 bytes gives 44
        // characters.
        return {text.data(), text.data() + EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(size))};
    }
};

void Check(bool succeeded)
{
    if (!succeeded) throw std::runtime_error("OpenSSL cannot compute a digest");
}

}  // namespace

Md5::Md5() : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
{
    // A null context fails the check before OpenSSL is handed it.
    Check(m_context && EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr));
}

void Md5::Add(std::string_view bytes)
{
    Check(EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size()));
}

std::string Md5::Finish()
{
    Digest digest;
    Check(EVP_DigestFinal_ex(m_context.get(), digest.bytes.data(), &digest.size));
    return digest.Base64();
}

std::string Sha256(std::string_view bytes)
{
    Digest digest;
    Check(EVP_Digest(bytes.data(), bytes.size(), digest.bytes.data(), &digest.size, EVP_sha256(), nullptr));
    return digest.Base64();
}

std::string HmacSha256(std::string_view key, std::string_view bytes)
{
    Digest digest;
    Check(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
               reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.bytes.data(), &digest.size));
    return digest.Base64();
}

}  // namespace LocalCloud
