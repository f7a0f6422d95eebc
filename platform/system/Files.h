#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/system/Digest.h"
#include "platform/system/UString.h"

// The host's file functions. The delimiter is "/". None of them throws, and any thread may call them.

namespace Quor {

/// What the functions that return a status give on success. Anything else is the system's error number.
inline constexpr int CFI_SUCCESS = 0;

/// The host's file types, each with the extension that marks it.
enum class FileType : std::int32_t {
    Unknown = -1,
    CaeAuxiliary = 1,  ///< .dat
    Part = 2,          ///< .prt
    Jt = 5,            ///< .jt
    Image = 8,         ///< .jpg
    ShadedImage = 9,   ///< .tif
    Scratch = 12,      ///< .tmp
    Text = 30,         ///< .txt
    Plot = 32,         ///< .cgm
    Png = 53,          ///< .png
    Directory = 100,
    CaeSolution = 190,      ///< .sol
    CaeMesh = 199,          ///< .msh
    CaeAssemblyMesh = 232,  ///< .amsh
    Json = 374,             ///< .json
};

inline constexpr FileType CFI_PRT_TYPE = FileType::Part;

struct FileSpecParts {
    UString directory;  ///< Without a final delimiter, unless it is the root; empty for a bare name.
    UString name;       ///< With its extension; empty when the path ends in the delimiter.
};

struct FileHeader {
    std::int64_t length = 0;
};

struct FileDates {
    std::time_t modified = 0;
};

FileSpecParts CFI_split_filespec(const UString& path);
UString CFI_merge_filespec(const UString& directory, const UString& name);
/// The last element of a path.
UString CFI_ask_os_leaf(const UString& path);
/// The path with one final delimiter; the delimiter alone for an empty path.
UString CFI_append_delimiter(const UString& path = {});
/// The path without the extension of its last element. A leading dot starts no extension.
UString CFI_remove_extension(const UString& path);
/// The path with the type's extension appended.
UString CFI_add_extension(const UString& path, FileType type);
/// Whether a name, put below a folder, stays in that folder: it is not empty, "." or "..", and holds no "/", "\" or
/// NUL.
bool CFI_is_plain_name(const UString& name);

/// Directory for an existing directory; otherwise the type that the extension marks, in any case, existing or not.
FileType CFI_get_file_type(const UString& path);
/// Succeeds for a file and for a directory.
int CFI_ask_file_exist(const UString& path);
int CFI_ask_directory_exist(const UString& path);
/// Whether the path names a regular file.
bool CFI_is_file(const UString& path);
/// Fails unless the path names a regular file.
int CFI_get_file_header(const UString& path, FileHeader& header);
std::optional<FileDates> CFI_ask_file_dates(const UString& path);
/// The MD5 of a file, read in pieces; nothing when it cannot be read to its end.
std::optional<System::Md5Digest> CFI_compute_checksum(const UString& path);

/// Creates a directory and those above it. Succeeds when it exists already.
int CFI_create_directory_path(const UString& path);
/// Makes `line` and a line feed the whole content of a file. On failure the file is left as it was.
int CFI_write_line(const UString& path, const UString& line);

/// The folder in which the host offers to open and save files.
void CFI_set_default_directory(const UString& path);
UString CFI_ask_default_directory();

}  // namespace Quor
