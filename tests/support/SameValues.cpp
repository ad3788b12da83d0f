#include "support/SameValues.h"

#include "models/Project.h"

#include <gtest/gtest.h>

namespace vellumo::test {

void expectSameBackground(const Background &read, const Background &written, const std::string &where)
{
    SCOPED_TRACE(where);
    ASSERT_EQ(read.kind().index(), written.kind().index());
    if (const auto *w = written.as<SolidBackground>()) {
        EXPECT_EQ(read.as<SolidBackground>()->color, w->color);
    } else if (const auto *w = written.as<GradientBackground>()) {
        const auto *r = read.as<GradientBackground>();
        EXPECT_EQ(r->colors, w->colors);
        EXPECT_EQ(r->shape, w->shape);
        EXPECT_EQ(r->angle, w->angle);
    } else if (const auto *w = written.as<MeshBackground>()) {
        const auto *r = read.as<MeshBackground>();
        EXPECT_EQ(r->colors, w->colors);
        EXPECT_EQ(r->seed, w->seed);
    } else if (const auto *w = written.as<PatternBackground>()) {
        const auto *r = read.as<PatternBackground>();
        EXPECT_EQ(r->color, w->color);
        EXPECT_EQ(r->ink, w->ink);
        EXPECT_EQ(r->kind, w->kind);
        EXPECT_EQ(r->scale, w->scale);
    } else if (const auto *w = written.as<BlurredShotBackground>()) {
        const auto *r = read.as<BlurredShotBackground>();
        EXPECT_EQ(r->blur, w->blur);
        EXPECT_EQ(r->tint, w->tint);
    } else if (const auto *w = written.as<DecoratedBackground>()) {
        const auto *r = read.as<DecoratedBackground>();
        EXPECT_EQ(r->kind, w->kind);
        EXPECT_EQ(r->colors, w->colors);
        EXPECT_EQ(r->scale, w->scale);
        EXPECT_EQ(r->seed, w->seed);
        EXPECT_EQ(r->opacity, w->opacity);
        EXPECT_EQ(r->flip, w->flip);
        EXPECT_EQ(r->shift, w->shift);
        expectSameBackground(r->base, w->base, where + ".base");
    }
}

void expectSameScene(const Scene &read, const Scene &written)
{
    SCOPED_TRACE(written.id.toStdString());
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.shotId, written.shotId);
    EXPECT_EQ(read.deviceId, written.deviceId);
    EXPECT_EQ(read.finishId, written.finishId);
    expectSameBackground(read.background, written.background, "background");

    const TemplateSpec &r = read.templateSpec;
    const TemplateSpec &w = written.templateSpec;
    EXPECT_EQ(r.id, w.id);
    EXPECT_EQ(r.name, w.name);
    EXPECT_EQ(r.placement, w.placement);
    EXPECT_EQ(r.deviceWidthFactor, w.deviceWidthFactor);
    EXPECT_EQ(r.deviceHeightFactor, w.deviceHeightFactor);
    EXPECT_EQ(r.deviceOffset, w.deviceOffset);
    EXPECT_EQ(r.rotationZ, w.rotationZ);
    EXPECT_EQ(r.tiltX, w.tiltX);
    EXPECT_EQ(r.tiltY, w.tiltY);
    EXPECT_EQ(r.captionFlex, w.captionFlex);
    EXPECT_EQ(r.headlineSizeFactor, w.headlineSizeFactor);
    EXPECT_EQ(r.subheadSizeFactor, w.subheadSizeFactor);
    EXPECT_EQ(r.padding, w.padding);
    EXPECT_EQ(r.shadow, w.shadow);
    EXPECT_EQ(r.bleed, w.bleed);
    EXPECT_EQ(r.showDevice, w.showDevice);

    const TextBlock &rt = read.text;
    const TextBlock &wt = written.text;
    EXPECT_EQ(rt.headline, wt.headline);
    EXPECT_EQ(rt.subhead, wt.subhead);
    EXPECT_EQ(rt.placement, wt.placement);
    EXPECT_EQ(rt.align, wt.align);
    EXPECT_EQ(rt.fontFamily, wt.fontFamily);
    EXPECT_EQ(rt.weight, wt.weight);
    EXPECT_EQ(rt.color, wt.color);
    EXPECT_EQ(rt.subheadColor, wt.subheadColor);
    EXPECT_EQ(rt.sizeScale, wt.sizeScale);
    EXPECT_EQ(rt.letterSpacing, wt.letterSpacing);
    EXPECT_EQ(rt.lineHeight, wt.lineHeight);
}

void expectSameProject(const Project &read, const Project &written)
{
    SCOPED_TRACE(written.id.toStdString());
    EXPECT_EQ(read.id, written.id);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.presetId, written.presetId);
    EXPECT_EQ(read.landscape, written.landscape);
    EXPECT_EQ(read.updatedAt.microseconds(), written.updatedAt.microseconds());
    ASSERT_EQ(read.scenes.size(), written.scenes.size());
    for (qsizetype i = 0; i < written.scenes.size(); ++i)
        expectSameScene(read.scenes.at(i), written.scenes.at(i));
}

} // namespace vellumo::test
