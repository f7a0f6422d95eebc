#include "platform/http/detail/Signing.h"

#include <array>
#include <span>
#include <string_view>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include "platform/http/detail/RequestFailure.h"
#include "platform/system/Digest.h"

namespace Quor::System::Http {
namespace {

using Sha256Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

const unsigned char* BytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

/// Takes the result of an OpenSSL digest function, which is null on failure.
UString ToBase64(const unsigned char* digest)
{
    if (digest == nullptr) throw RequestFailure(HttpStatus::BadRequest, "The request cannot be signed");
    return Base64Encode(std::as_bytes(std::span(digest, SHA256_DIGEST_LENGTH)));
}

UString Sha256(std::string_view text)
{
    Sha256Digest digest{};
    return ToBase64(SHA256(BytesOf(text), text.size(), digest.data()));
}

UString HmacSha256(const UString& key, const UString& text)
{
    Sha256Digest digest{};
    return ToBase64(HMAC(EVP_sha256(), key.utf8_str(), static_cast<int>(key.size()), BytesOf(text.str()), text.size(),
                         digest.data(), nullptr));
}

UString BodyDigest(const HttpRequest& request, SignatureStrategy strategy)
{
    if (strategy != SignatureStrategy::JsonBody) return {};
    if (const auto* text = std::get_if<UString>(&request.body)) return Sha256(text->str());
    if (std::holds_alternative<std::monostate>(request.body)) return Sha256("");
    throw RequestFailure(HttpStatus::BadRequest, "A streamed body cannot be signed as JSON");
}

}  // namespace

std::vector<NameValue> Sign(const HttpRequest& request, const std::string& target, SignatureStrategy strategy,
                            const Cirrel::Session::HttpClientConfiguration& configuration)
{
    const auto header = [&](const char* name) { return FindHeader(request.headers, name).value_or(""); };
    const UString strategyNumber = std::to_string(static_cast<int>(strategy));
    const UString signedText = strategyNumber + "\n" + NameOf(request.method) + "\n" + target + "\n" +
                               header("Content-Type") + "\n" + header("Date") + "\n" + BodyDigest(request, strategy);
    const UString signature = HmacSha256(configuration.GetSecretKey(), signedText);
    return {{"X-Varnel-Signature-Strategy", strategyNumber},
            {"Authorization", "VARNEL-HMAC-SHA256 " + configuration.GetAccessKey() + ":" + signature}};
}

}  // namespace Quor::System::Http
