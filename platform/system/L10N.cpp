#include "platform/system/L10N.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/system/Immortal.h"

namespace Quor::System::L10N {
namespace {

struct Catalogue {
    bool registered = false;
    std::unordered_map<UString, UString> texts;
};

struct Catalogues {
    std::mutex mutex;
    std::map<UString, Catalogue> byLibrary;
};

}  // namespace

LibraryRegistrant::LibraryRegistrant(const char* libraryName)
{
    auto& catalogues = Immortal<Catalogues>();
    const std::lock_guard lock(catalogues.mutex);
    catalogues.byLibrary[libraryName].registered = true;
}

void AddTranslation(const char* libraryName, const char* key, const UString& text)
{
    auto& catalogues = Immortal<Catalogues>();
    const std::lock_guard lock(catalogues.mutex);
    catalogues.byLibrary[libraryName].texts[key] = text;
}

UString Localize(const char* /*sourceFile*/, const char* key, const char* defaultText, const char* /*tag*/)
{
    auto& catalogues = Immortal<Catalogues>();
    const std::lock_guard lock(catalogues.mutex);
    for (const auto& [library, catalogue] : catalogues.byLibrary) {
        const auto found = catalogue.texts.find(key);
        if (catalogue.registered && found != catalogue.texts.end()) return found->second;
    }
    return defaultText;
}

}  // namespace Quor::System::L10N
