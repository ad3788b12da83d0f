#include "models/CheckedJson.h"

#include <QStringDecoder>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace vellumo {

namespace {

using Json = nlohmann::ordered_json;

// Thrown by the parser's callback to stop at the first repeated key.
struct RepeatedKey {
    std::string key;
};

Problem notJson(const QString &reason)
{
    return {QStringLiteral("not valid JSON: ") + reason, {}};
}

Problem placed(const QString &what, qsizetype line, qsizetype column)
{
    Problem problem = notJson(what);
    problem.where.place = QStringLiteral("line %1, column %2").arg(line).arg(column);
    return problem;
}

// One pass over the bytes before the parser sees them, for what the parser
// would get wrong: it takes a NUL byte for the end of the input, and its
// value tree is copied and freed recursively. Brackets inside strings do
// not count; lines and columns are counted as the parser counts them.
std::optional<Problem> structureFault(const QByteArray &utf8)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype line = 1;
    qsizetype column = 0;
    for (const char c : utf8) {
        ++column;
        if (c == '\0')
            return placed(QStringLiteral("a NUL byte"), line, column);
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting)
                return placed(
                    QStringLiteral("arrays and objects nested more than %1 deep").arg(kMaxJsonNesting), line,
                    column);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// Builds the value as the library's own parser does, and refuses a key that
// its object already holds. The library's parser with a callback would serve
// too, but it searches the enclosing array for discarded values at the end of
// every object, which grows with the square of a long array of objects: a
// project of 100,000 pages.
class KeyCheckingBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit KeyCheckingBuilder(Json &value) : m_dom(value) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return m_dom.number_float(value, text);
    }
    bool string(Json::string_t &value) { return m_dom.string(value); }
    bool binary(Json::binary_t &value) { return m_dom.binary(value); }
    bool start_object(std::size_t size)
    {
        m_openKeys.emplace_back();
        return m_dom.start_object(size);
    }
    bool key(Json::string_t &key)
    {
        std::vector<std::string> &keys = m_openKeys.back();
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            throw RepeatedKey{key};
        keys.push_back(key);
        return m_dom.key(key);
    }
    bool end_object()
    {
        m_openKeys.pop_back();
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) { return m_dom.start_array(size); }
    bool end_array() { return m_dom.end_array(); }
    template <typename Exception>
    bool parse_error(std::size_t at, const std::string &token, const Exception &error)
    {
        return m_dom.parse_error(at, token, error);
    }

private:
    Dom m_dom;
    // The keys of each open object, innermost last.
    std::vector<std::vector<std::string>> m_openKeys;
};

// The library's reason without its "[json.exception.parse_error.101] " tag.
QString libraryReason(const Json::exception &error)
{
    std::string_view reason = error.what();
    if (const auto tagEnd = reason.find("] "); reason.starts_with('[') && tagEnd != std::string_view::npos)
        reason.remove_prefix(tagEnd + 2);
    return QString::fromUtf8(reason.data(), qsizetype(reason.size()));
}

} // namespace

Result<Json> parseCheckedJson(const QByteArray &utf8)
{
    if (std::optional<Problem> fault = structureFault(utf8))
        return *std::move(fault);

    Json value;
    try {
        KeyCheckingBuilder builder(value);
        Json::sax_parse(utf8.cbegin(), utf8.cend(), &builder);
        return Result<Json>(std::move(value));
    } catch (const RepeatedKey &repeated) {
        return notJson(
            QStringLiteral("the key \"%1\" appears twice in one object").arg(qStringFromJson(repeated.key)));
    } catch (const Json::exception &error) {
        // Parse errors, and numbers beyond a double's range ("1e400").
        return notJson(libraryReason(error));
    } catch (const std::bad_alloc &) {
        return notJson(QStringLiteral("too large to hold in memory"));
    }
}

QString qStringFromJson(const std::string &utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

} // namespace vellumo
