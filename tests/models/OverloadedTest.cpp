/*
 * Checks that Overloaded joins several lambdas into one visitor for std::visit, which then calls
 * the lambda that fits the alternative held by the variant. One set of cases goes through describe
 * and compares the returned text; the last test uses lambdas that capture and return nothing.
 */
#include "models/Overloaded.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

namespace vellumo {
namespace {

using Value = std::variant<int, double, QString>;

QString describe(const Value &value)
{
    return std::visit(Overloaded{
                          [](int i) { return QStringLiteral("int %1").arg(i); },
                          [](double d) { return QStringLiteral("double %1").arg(d); },
                          [](const QString &s) { return QStringLiteral("string %1").arg(s); },
                      },
                      value);
}

struct VisitCase {
    const char *name;
    Value value;
    QString expected;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print a case by its
// name.
void PrintTo(const VisitCase &c, std::ostream *out)
{
    *out << c.name;
}

// The first and last case both hold a 7, so the word in front of it shows which lambda ran.
const VisitCase kVisitCases[] = {
    {"Int", Value(7), "int 7"},
    {"Double", Value(0.5), "double 0.5"},
    {"String", Value(QStringLiteral("7")), "string 7"},
};

class OverloadedVisit : public testing::TestWithParam<VisitCase> {};

TEST_P(OverloadedVisit, CallsTheCallableForTheHeldAlternative)
{
    const VisitCase &c = GetParam();

    const QString described = describe(c.value);

    EXPECT_EQ(described, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Overloaded, OverloadedVisit, testing::ValuesIn(kVisitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Overloaded, CallablesMayCaptureAndReturnNothing)
{
    QString seen;
    // The object is const but the lambdas still write to seen, because they hold it by reference.
    const auto record = Overloaded{
        [&seen](int) { seen = "int"; },
        [&seen](double) { seen = "double"; },
        [&seen](const QString &) { seen = "string"; },
    };

    std::visit(record, Value(1.5));

    EXPECT_EQ(seen, "double");
}

} // namespace
} // namespace vellumo
