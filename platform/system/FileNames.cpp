// The file functions that work on the text of a path.

#include <string>
#include <string_view>

#include "platform/system/Files.h"

namespace Quor {
namespace {

using namespace std::string_view_literals;

constexpr const char* kDelimiter = "/";

struct TypeExtension {
    FileType type;
    const char* extension;
};

// Read in both directions: type to extension when adding, extension to type when classifying.
// Extensions must be in lower case with their dot, because CFI_get_file_type lowers the path's
// extension before comparing.
constexpr TypeExtension kExtensions[] = {
    {FileType::CaeAuxiliary, ".dat"}, {FileType::Part, ".prt"},        {FileType::Jt, ".jt"},
    {FileType::Image, ".jpg"},        {FileType::ShadedImage, ".tif"}, {FileType::Scratch, ".tmp"},
    {FileType::Text, ".txt"},         {FileType::Plot, ".cgm"},        {FileType::Png, ".png"},
    {FileType::CaeSolution, ".sol"},  {FileType::CaeMesh, ".msh"},     {FileType::CaeAssemblyMesh, ".amsh"},
    {FileType::Json, ".json"},
};

/// With its dot; empty when the path has none.
UString ExtensionOf(const UString& path)
{
    const UString leaf = CFI_ask_os_leaf(path);
    const auto dot = leaf.str().rfind('.');
    // A leading dot belongs to the name, so ".profile" has no extension, while "a.tar.gz" has
    // ".gz". The name ".." needs its own test because its last dot is not at the start.
    if (dot == std::string::npos || dot == 0 || leaf == "..") return {};
    return leaf.str().substr(dot);
}

}  // namespace

FileSpecParts CFI_split_filespec(const UString& path)
{
    const std::string& text = path.str();
    const auto delimiter = text.rfind(kDelimiter);
    if (delimiter == std::string::npos) return {.name = path};

    // Skips a run of delimiters: "/a//b" splits into "/a" and "b". When nothing else precedes the
    // name, as in "/b", the directory is the root.
    const auto directoryLast = text.find_last_not_of(kDelimiter, delimiter);
    return {.directory = directoryLast == std::string::npos ? kDelimiter : text.substr(0, directoryLast + 1),
            .name = text.substr(delimiter + 1)};
}

UString CFI_merge_filespec(const UString& directory, const UString& name)
{
    // A delimiter put after an empty directory would turn a relative name into one under the root.
    return directory.empty() ? name : CFI_append_delimiter(directory) + name;
}

UString CFI_ask_os_leaf(const UString& path)
{
    return CFI_split_filespec(path).name;
}

UString CFI_append_delimiter(const UString& path)
{
    return path.ends_with(kDelimiter) ? path : path + kDelimiter;
}

UString CFI_remove_extension(const UString& path)
{
    // Only the last component counts, so "/a.b/c" stays whole.
    return path.str().substr(0, path.size() - ExtensionOf(path).size());
}

UString CFI_add_extension(const UString& path, FileType type)
{
    for (const TypeExtension& known : kExtensions) {
        // Appends without replacing: "a.prt" as a Jt file becomes "a.prt.jt".
        if (known.type == type) return path + known.extension;
    }
    return path;
}

bool CFI_is_plain_name(const UString& name)
{
    // The `sv` suffix keeps the NUL in the set of refused characters; as a plain C string the set
    // would end before it.
    return !name.empty() && name != "." && name != ".." && name.str().find_first_of("/\\\0"sv) == std::string::npos;
}

FileType CFI_get_file_type(const UString& path)
{
    // The disk is asked first, so a directory called "x.prt" is a directory. Otherwise the name
    // alone decides, and the file need not exist.
    if (CFI_ask_directory_exist(path) == CFI_SUCCESS) return FileType::Directory;

    const UString extension = ExtensionOf(path).to_lower();
    for (const TypeExtension& known : kExtensions) {
        if (extension.str() == known.extension) return known.type;
    }
    return FileType::Unknown;
}

}  // namespace Quor
