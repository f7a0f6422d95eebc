#include "examples/host/demo/Cart.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace ExampleHost::Demo {
namespace {

constexpr std::string_view kChildPrefix = "child ";
constexpr std::size_t kSmallPartBytes = 4096;

}  // namespace

std::string MakePartFile(const std::vector<std::string>& children, std::size_t geometryBytes)
{
    std::string bytes;
    for (const std::string& child : children) {
        bytes.append(kChildPrefix).append(child).append("\n");
    }
    bytes += '\n';

    std::minstd_rand noise(std::random_device{}());
    std::generate_n(std::back_inserter(bytes), geometryBytes, [&] { return static_cast<char>(noise()); });
    return bytes;
}

Cart::Cart(const std::string& suffix, std::size_t frameBytes)
    : top("cart" + suffix + ".prt"), wheel("wheel" + suffix + ".prt"), attachment("loads" + suffix + ".dat")
{
    const std::string frame = "frame" + suffix + ".prt";
    const std::string axle = "axle" + suffix + ".prt";
    files[top] = MakePartFile({frame, axle}, kSmallPartBytes);
    files[frame] = MakePartFile({}, frameBytes);
    files[axle] = MakePartFile({wheel, wheel}, kSmallPartBytes);
    files[wheel] = MakePartFile({}, kSmallPartBytes);
    files[attachment] = "empty 12 kg\nladen 150 kg\n";
}

std::vector<std::string> ReadOccurrences(const UString& path)
{
    std::ifstream file(path.str(), std::ios::binary);
    std::vector<std::string> names;
    for (std::string line; std::getline(file, line) && line.starts_with(kChildPrefix);) {
        names.push_back(line.substr(kChildPrefix.size()));
    }
    return names;
}

ChildNames ReadChildNames(const UString& path)
{
    const std::vector<std::string> names = ReadOccurrences(path);
    return {names.begin(), names.end()};
}

std::string ReadFile(const std::filesystem::path& path)
{
    const std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (!(bytes << file.rdbuf())) throw std::runtime_error("cannot read " + path.string());
    return std::move(bytes).str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace ExampleHost::Demo
