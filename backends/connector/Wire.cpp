#include "backends/connector/Wire.h"

#include "backends/connector/Refusal.h"

namespace LocalConnector {
namespace {

std::string AsText(const Json& value)
{
    RequireValid(value.is_string());
    return value.get<std::string>();
}

int AsInteger(const Json& value)
{
    RequireValid(value.is_number_integer());
    return value.get<int>();
}

Reader AsObject(const Json& value)
{
    return Reader(value);
}

template <class T>
std::vector<T> AsArray(const Json& array, T (*read)(const Json&))
{
    RequireValid(array.is_array());
    std::vector<T> elements;
    for (const Json& element : array) {
        elements.push_back(read(element));
    }
    return elements;
}

}  // namespace

Json Parse(const std::string& text)
{
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::string ToText(const Json& value)
{
    constexpr int kOneLine = -1;
    return value.dump(kOneLine, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

Json ErrorRecord(ErrorCode code, const std::vector<std::string>& ids)
{
    return {{"ErrorCode", code}, {"Ids", ids}};
}

void RequireValid(bool condition)
{
    if (!condition) throw Refusal(ErrorCode::InvalidInput);
}

Reader::Reader(const Json& object) : m_object(&object)
{
    RequireValid(object.is_object());
}

bool Reader::Has(const std::string& key) const
{
    return m_object->contains(key);
}

std::string Reader::OnlyKey() const
{
    RequireValid(m_object->size() == 1);
    return m_object->begin().key();
}

std::string Reader::Text(const std::string& key) const
{
    return AsText(Member(key));
}

int Reader::Integer(const std::string& key) const
{
    return AsInteger(Member(key));
}

bool Reader::Boolean(const std::string& key) const
{
    RequireValid(Member(key).is_boolean());
    return Member(key).get<bool>();
}

Reader Reader::Object(const std::string& key) const
{
    return AsObject(Member(key));
}

std::vector<std::string> Reader::Texts(const std::string& key) const
{
    return AsArray(Member(key), AsText);
}

std::vector<int> Reader::Integers(const std::string& key) const
{
    return AsArray(Member(key), AsInteger);
}

std::vector<Reader> Reader::Objects(const std::string& key) const
{
    return AsArray(Member(key), AsObject);
}

std::string Reader::OptionalText(const std::string& key) const
{
    return Has(key) ? Text(key) : std::string();
}

std::vector<Reader> Reader::OptionalObjects(const std::string& key) const
{
    return Has(key) ? Objects(key) : std::vector<Reader>();
}

const Json& Reader::Member(const std::string& key) const
{
    RequireValid(Has(key));
    return m_object->at(key);
}

}  // namespace LocalConnector
