#pragma once

#include "platform/system/UString.h"

// Localisation. Any thread may call.

namespace Quor::System::L10N {

/// Makes a library's message catalogue known for the rest of the process.
class LibraryRegistrant {
public:
    explicit LibraryRegistrant(const char* libraryName);
};

/// Puts a translation into a library's catalogue. It is used once that library has registered.
void AddTranslation(const char* libraryName, const char* key, const UString& text);

/// The translation of `key` in a registered catalogue, else `defaultText`. The source file and the tag tell a
/// translator where and how the text is used; they take no part in the look-up.
UString Localize(const char* sourceFile, const char* key, const char* defaultText, const char* tag);

}  // namespace Quor::System::L10N
