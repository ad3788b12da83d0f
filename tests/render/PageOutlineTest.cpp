// The drawn device against the caption's lines: on every set page and every
// template, at every export size in both orientations, whether the project
// was designed portrait or at the size it is drawn, no line of the caption
// meets the device's drawn outline or leaves the page's margins.

#include "render/PageOutline.h"

#include "ScenePixels.h"
#include "data/ExportPresets.h"
#include "data/TemplateCatalog.h"
#include "render/ScenePainter.h"
#include "render/Typography.h"
#include "services/SetStyler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellumo {
namespace {

const QSizeF kDesignSize(1290, 2796);

// The text engine lets a line pass its width by a hair of the shaping grid.
constexpr double kHair = 0.002;

struct PageCase {
    std::string name;
    Scene scene;
};

std::vector<PageCase> everyPage()
{
    std::vector<PageCase> pages;
    for (const TemplateSet &set : templateSets()) {
        for (int i = 0; i < set.pages.size(); ++i) {
            Scene scene;
            scene.id = QStringLiteral("page");
            pages.push_back({QStringLiteral("%1 page %2").arg(set.id).arg(i + 1).toStdString(),
                             styleWithSet(scene, set, i, false)});
        }
    }
    for (const TemplateSpec &spec : TemplateCatalog::templates()) {
        Scene scene;
        scene.id = QStringLiteral("page");
        scene.templateSpec = spec;
        scene.text.headline = spec.name;
        scene.text.subhead = QStringLiteral("A short line of supporting copy");
        pages.push_back({"template " + spec.id.toStdString(), scene});
    }
    return pages;
}

struct Fault {
    std::string where;
    std::string what;
};

void collectFaults(const PageCase &page, QSizeF size, std::optional<QSizeF> design,
                   std::vector<Fault> &faults)
{
    const PageOutline outline = measurePage(page.scene, size, design);
    const std::string where = page.name + " at " + std::to_string(int(size.width())) + "x" +
                              std::to_string(int(size.height())) + (design ? " designed portrait" : "");
    if (outline.captionMeetsDevice())
        faults.push_back({where, "a line meets the device"});
    const double hair = kHair * outline.inside.width();
    const QRectF allowed = outline.inside.adjusted(-hair, -hair, hair, hair);
    for (const QRectF &line : outline.lines) {
        if (!allowed.contains(line)) {
            faults.push_back({where, "a line leaves the margins"});
            break;
        }
    }
}

class PageOutlineTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        for (const QString &family : captionFamilies())
            ASSERT_TRUE(test::loadCaptionFont(family)) << family.toStdString();
    }
};

TEST_F(PageOutlineTest, NoCaptionLineMeetsTheDeviceOrLeavesTheMarginsAtAnySize)
{
    const std::vector<PageCase> pages = everyPage();
    std::vector<Fault> faults;

    for (const ExportPreset &preset : ExportPresets::all()) {
        for (const bool landscape : {false, true}) {
            if (landscape && !preset.rotatable)
                continue;
            const QSizeF size = preset.sizeFor(landscape);
            for (const PageCase &page : pages) {
                collectFaults(page, size, kDesignSize, faults);
                collectFaults(page, size, std::nullopt, faults);
            }
        }
    }

    for (const Fault &fault : faults)
        ADD_FAILURE() << fault.where << ": " << fault.what;
}

} // namespace
} // namespace vellumo
