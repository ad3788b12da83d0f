/*
 * Checks the stretched, accented text that longTextPreview makes from a caption, and
 * withLongTextPreview, which applies it to a page. The parameterized tests run the same set of
 * captions through checks on length, wording, white space, accents and repeatability. To compare
 * words, folded strips accents and brackets from the preview, words splits it, and squeezed
 * removes repeated letters on both sides. The plain tests below pin exact results and the edge
 * cases.
 */
#include "models/LongTextPreview.h"

#include "models/Scene.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace vellumo {
namespace {

// The preview read back without its accents, brackets and drawn-out letters:
// the words it stands for, in order.
QString folded(const QString &preview)
{
    QString plain;
    // Form D splits an accented letter into its base letter and a combining mark, so dropping the
    // marks leaves the base: å becomes a.
    for (const QChar c : preview.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Thorn has no decomposition in Unicode, so form D leaves it whole and it has to be mapped
        // to p by hand.
        if (c == u'þ' || c == u'Þ')
            plain += c == u'þ' ? u'p' : u'P';
        else
            plain += c;
    }
    // This removes brackets anywhere in the text, so a caption used with this helper must not
    // contain brackets of its own.
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return plain;
}

// Runs of one letter as one: "Plaaan" and "Plan" read the same.
QString squeezed(QString text)
{
    // The Unicode option lets \w match letters outside ASCII too. Doubled letters of the original
    // shrink as well: "week" becomes "wek", which is why both sides of a comparison must go
    // through here.
    static const QRegularExpression repeats(QStringLiteral("(\\w)\\1+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return text.replace(repeats, QStringLiteral("\\1"));
}

QStringList words(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

struct CaptionCase {
    const char *name;
    const char *text;
};

class LongTextOf : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(LongTextOf, RunsAboutFortyPercentLonger)
{
    const QString text = QString::fromUtf8(GetParam().text);

    const QString preview = longTextPreview(text);

    // Lengths are counted in code points, not in UTF-16 units. "Plan your week" has 14 and its
    // preview 20, brackets included, which gives a ratio of about 1.43.
    const double ratio = double(preview.toUcs4().size()) / double(text.toUcs4().size());
    EXPECT_NEAR(ratio, 1 + kLongTextGrowth, 0.05) << preview.toStdString();
}

TEST_P(LongTextOf, KeepsEveryWordAndTheWhiteSpaceBetween)
{
    const QString text = QString::fromUtf8(GetParam().text);

    const QString preview = longTextPreview(text);

    const QStringList original = words(text);
    const QStringList previewed = words(folded(preview));
    ASSERT_EQ(previewed.size(), original.size()) << preview.toStdString();
    for (qsizetype i = 0; i < original.size(); ++i) {
        EXPECT_EQ(squeezed(previewed.at(i)), squeezed(original.at(i))) << preview.toStdString();
        // Squeezing hides how often a letter is repeated, so this separate check makes sure that
        // no word got shorter.
        EXPECT_GE(previewed.at(i).size(), original.at(i).size());
    }
    // The pattern matches runs of characters that are not white space. Removing them leaves just
    // the spaces and line breaks, which must be the same on both sides.
    static const QRegularExpression space(QStringLiteral("\\S+"));
    EXPECT_EQ(QString(preview).replace(space, QString()), QString(text).replace(space, QString()));
}

TEST_P(LongTextOf, AccentsEveryLetterThatHasAnAccentedForm)
{
    const QString preview = longTextPreview(QString::fromUtf8(GetParam().text));

    // The class leaves out b, f, h, j, m, q, v and x in both cases, so those letters may stay
    // plain in a preview.
    static const QRegularExpression plain(QStringLiteral("[ac-egik-lnoprstuwyzAC-EGIK-LNOPRSTUWYZ]"));
    EXPECT_FALSE(preview.contains(plain)) << preview.toStdString();
    EXPECT_TRUE(preview.startsWith(QLatin1Char('['))) << preview.toStdString();
    EXPECT_TRUE(preview.endsWith(QLatin1Char(']'))) << preview.toStdString();
}

TEST_P(LongTextOf, IsTheSameEveryTime)
{
    const QString text = QString::fromUtf8(GetParam().text);

    EXPECT_EQ(longTextPreview(text), longTextPreview(text));
}

// The lambda turns the name of a case into the end of its test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Captions, LongTextOf,
    ::testing::Values(CaptionCase{"headline", "Plan your week"},
                      CaptionCase{"longHeadline", "Everything you need, all in one place"},
                      CaptionCase{"subhead", "Sync across devices and share lists with your family"},
                      CaptionCase{"capitals", "TRACK EVERY DOLLAR"},
                      CaptionCase{"lineBreak", "Budget smarter.\nSave sooner."},
                      CaptionCase{"digitsAndPunctuation", "Save 2 hours a week - guaranteed!"},
                      CaptionCase{"wordsWithoutVowels", "Try TV, CRM and HTML sync"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LongTextPreview, DrawsOutTheVowelsOfEachWord)
{
    // Plan grows from 4 letters to 6, your and week from 4 to 5 each.
    EXPECT_EQ(longTextPreview(QStringLiteral("Plan your week")), QStringLiteral("[Þĺåååñ ýööûř ŵéééķ]"));
}

TEST(LongTextPreview, TextWithoutWordsStaysAsItIs)
{
    EXPECT_EQ(longTextPreview(QString()), QString());
    EXPECT_EQ(longTextPreview(QStringLiteral(" \n\t ")), QStringLiteral(" \n\t "));
}

TEST(LongTextPreview, WhiteSpaceAroundTheTextStaysOutsideTheBrackets)
{
    const QString preview = longTextPreview(QStringLiteral("  Plan your week\n"));

    EXPECT_TRUE(preview.startsWith(QStringLiteral("  ["))) << preview.toStdString();
    EXPECT_TRUE(preview.endsWith(QStringLiteral("]\n"))) << preview.toStdString();
}

TEST(LongTextPreview, LettersOfOtherScriptsAreKeptAndDrawnOut)
{
    const QString text = QStringLiteral("一週間の予定を立てよう");

    const QString preview = longTextPreview(text);

    EXPECT_TRUE(preview.startsWith(QStringLiteral("[一週間の予定を立てよう"))) << preview.toStdString();
    // The text has 11 characters and the brackets add 2, so a size above 13 proves that something
    // was added beyond the brackets.
    EXPECT_GT(preview.size(), text.size() + 2);
}

TEST(LongTextPreview, APageShowsItsHeadlineAndSupportingLineLongAndKeepsTheRest)
{
    Scene page;
    page.id = QStringLiteral("page-1");
    page.text.headline = QStringLiteral("Plan your week");
    page.text.subhead = QString();
    page.translations.insert(QStringLiteral("de-DE"), Translation{QStringLiteral("Plane deine Woche"), {}});

    const Scene preview = withLongTextPreview(page);

    EXPECT_EQ(preview.text.headline, longTextPreview(page.text.headline));
    EXPECT_TRUE(preview.text.subhead.isEmpty());
    // Putting the original caption back and comparing the complete page shows that nothing but the
    // caption changed, the German translation included.
    Scene rest = preview;
    rest.text = page.text;
    EXPECT_EQ(rest, page);
}

} // namespace
} // namespace vellumo
