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

    // The keys of each open object, to refuse a key given twice.
    std::vector<std::vector<std::string>> openKeys;
    const Json::parser_callback_t callback = [&openKeys](int, Json::parse_event_t event, Json &parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            openKeys.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            openKeys.pop_back();
            break;
        case Json::parse_event_t::key: {
            std::vector<std::string> &keys = openKeys.back();
            const std::string &key = parsed.get_ref<const std::string &>();
            if (std::find(keys.begin(), keys.end(), key) != keys.end())
                throw RepeatedKey{key};
            keys.push_back(key);
            break;
        }
        default:
            break;
        }
        return true;
    };

    try {
        return Result<Json>(Json::parse(utf8.cbegin(), utf8.cend(), callback));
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
