/*
 * Checks how a Problem is put into words and how a Result carries either a value or the problems
 * that prevented it. Problem::text joins the file, the message and the place, and
 * Result::errorText gives that text for an error. Warnings travel beside a value and leave
 * errorText empty.
 */
#include "models/Problem.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

struct TextCase {
    const char *what;
    const char *file;
    const char *place;
    const char *expected;
};

class ProblemTextTest : public ::testing::TestWithParam<TextCase> {};

// The file comes first with a colon and the place last after "at". Either part disappears together
// with its separator when it is empty, which the cases below cover one by one and both at once.
TEST_P(ProblemTextTest, NamesTheFileThenWhatThenThePlace)
{
    const TextCase &c = GetParam();
    const Problem problem{QString::fromUtf8(c.what), {QString::fromUtf8(c.file), QString::fromUtf8(c.place)}};

    const QString text = problem.text();

    EXPECT_EQ(text, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Problem, ProblemTextTest,
    ::testing::Values(TextCase{R"("weight" must be an integer)", "projects.json", "[0].scenes[2].text",
                               R"(projects.json: "weight" must be an integer at [0].scenes[2].text)"},
                      TextCase{"the top level must be an array", "projects.json", "",
                               "projects.json: the top level must be an array"},
                      TextCase{R"("weight" must be an integer)", "", "[0]",
                               R"("weight" must be an integer at [0])"},
                      TextCase{"not valid JSON: a NUL byte", "", "line 1, column 3",
                               "not valid JSON: a NUL byte at line 1, column 3"},
                      TextCase{"the image is empty", "", "", "the image is empty"}));

// The severity is left out of the braces here, so this pins the default that the shorter
// initializers in the other tests rely on.
TEST(Problem, IsAnErrorUnlessSaidOtherwise)
{
    const Problem problem{QStringLiteral("cannot be read"), {}};

    EXPECT_EQ(problem.severity, Problem::Severity::error);
}

TEST(Result, FromAValueHoldsItAndNoError)
{
    const Result<int> result(7);

    // The assertion ends the test before value() is asked of a Result that holds none.
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value(), 7);
    EXPECT_TRUE(result.problems().isEmpty());
    EXPECT_TRUE(result.errorText().isEmpty());
}

TEST(Result, FromAProblemHoldsNoValueAndGivesItsText)
{
    // The file name is empty, as it is when a decoder knows the place but not which file the text
    // came from.
    const Result<int> result(Problem{QStringLiteral("must be a number"), {QString(), QStringLiteral("[0]")}});

    EXPECT_FALSE(result);
    EXPECT_EQ(result.problems().size(), 1);
    EXPECT_EQ(result.errorText(), QStringLiteral("must be a number at [0]"));
}

TEST(Result, WarningsComeWithTheValueAndAreNoError)
{
    const Problem warning{QStringLiteral("is longer than the store shows"),
                          {QString(), QStringLiteral("page 2")},
                          Problem::Severity::warning};

    // A value and a warning together still convert to true, so a caller that tests just the Result
    // will not notice the warning and has to look at problems().
    const Result<int> result(7, {warning});

    ASSERT_TRUE(result);
    EXPECT_EQ(result.value(), 7);
    ASSERT_EQ(result.problems().size(), 1);
    EXPECT_EQ(result.problems().first().severity, Problem::Severity::warning);
    EXPECT_TRUE(result.errorText().isEmpty());
}

TEST(Result, InFileNamesTheFileOfEveryProblem)
{
    Result<int> result(
        Problem{QStringLiteral("\"weight\" must be an integer"), {QString(), QStringLiteral("[0]")}});

    // The name is added after the Result was made, and errorText then starts with it. The place
    // [0] stays as it was.
    result.inFile(QStringLiteral("projects.json"));

    EXPECT_EQ(result.problems().first().where.file, QStringLiteral("projects.json"));
    EXPECT_EQ(result.errorText(), QStringLiteral("projects.json: \"weight\" must be an integer at [0]"));
}

TEST(Result, ValueOrGivesTheFallbackOnlyWithoutAValue)
{
    const Result<int> value(7);
    const Result<int> refused(Problem{QStringLiteral("must be a number"), {}});

    // The fallback 0 differs from the held 7, so the two outcomes cannot be confused.
    EXPECT_EQ(value.valueOr(0), 7);
    EXPECT_EQ(refused.valueOr(0), 0);
}

TEST(Result, GivesUpItsValueWhenMovedFrom)
{
    Result<QString> result(QStringLiteral("kept"));

    // The move makes this a call of value() on an rvalue. After it, result is not read again.
    const QString value = std::move(result).value();

    EXPECT_EQ(value, QStringLiteral("kept"));
}

} // namespace
} // namespace vellumo
