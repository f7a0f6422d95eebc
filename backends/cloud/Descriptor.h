#pragma once

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace LocalCloud {

/// Passes on the result of a system call, or throws its error.
template <typename Result>
Result OrThrow(Result result, const char* what)
{
    if (result < 0) throw std::system_error(errno, std::generic_category(), what);
    return result;
}

/// Owns a file descriptor.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(m_descriptor); }

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

}  // namespace LocalCloud
