#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

// Every digest is given in Base64.
namespace LocalCloud {

/// The MD5 of bytes that arrive in pieces. For one thread at a time.
class Md5 {
public:
    Md5();
    void Add(std::string_view bytes);
    /// May be called once.
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_context;
};

std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

}  // namespace LocalCloud
