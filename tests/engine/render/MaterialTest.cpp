// Materials and renderers' own copies, property blocks, keywords and the transparency rules.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/CaseNames.h"

using namespace Engine;

namespace {

// Checks materials on their own first, then on renderers. The plain tests build a material from a
// shader name and compare what it reports with what the shader supplies and what the test has set.
// The later tests run in the headless world, since they need scene objects to show when a renderer
// copies a shared material. There the shared material is held by shared pointer, while the
// renderer's own copy comes back as a raw pointer.
TEST(MaterialTest, ValuesComeFromTheShaderUntilSet) {
    auto m = Material::Create("Standard");
    EXPECT_EQ(m->GetColor(), Color::White());
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
    EXPECT_TRUE(m->HasProperty("_EmissionColor"));
    EXPECT_FALSE(m->HasProperty("_Progress"));
    m->SetFloat("_Progress", 0.25f);
    // HasProperty covers the shader's own properties and values set on the material, so a name the
    // shader lacks becomes known once it is set.
    EXPECT_TRUE(m->HasProperty("_Progress"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Progress"), 0.25f);
    m->SetColor("_SpecColor", {1, 1, 1, 0.9f});
    EXPECT_EQ(m->GetColor("_SpecColor"), Color(1, 1, 1, 0.9f));
    m->SetVector("_ScreenResolution", {1280, 720, 0, 0});
    EXPECT_EQ(m->GetVector("_ScreenResolution"), Vector4(1280, 720, 0, 0));
}

TEST(MaterialTest, TextureOffsetAndScaleBelongToTheTextureProperty) {
    auto m = Material::Create("Standard");
    m->SetTextureOffset("_MainTex", {0.25f, 0});
    m->SetTextureOffset("_BumpMap", {0.5f, 0});
    m->SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(m->MainTextureOffset(), Vector2(0.25f, 0));
    EXPECT_EQ(m->GetTextureOffset("_BumpMap"), Vector2(0.5f, 0));
    // Scale fills x and y, offset fills z and w: (2, 3) and (0.25, 0) pack into (2, 3, 0.25, 0).
    // The _BumpMap offset must not show up here.
    EXPECT_EQ(m->GetTextureScaleOffset(Material::MainTexId()), Vector4(2, 3, 0.25f, 0));
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);  // offsets don't invent a texture
}

TEST(MaterialTest, KeywordsAreSetOnceAndOnlyKnownOnesChangeTheProgram) {
    auto m = Material::Create("Standard");
    m->EnableKeyword("_EMISSION");
    m->EnableKeyword("_EMISSION");
    m->EnableKeyword("SOMETHING_ELSE");
    // Three calls leave two entries: the repeat is dropped, but the keyword the shader doesn't
    // know is still listed. It adds no bit to the mask, so the mask falls to 0 below while that
    // keyword stays enabled.
    EXPECT_EQ(m->ShaderKeywords().size(), 2u);
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m->KeywordMask(), 1u << m->GetShader()->KeywordBit("_EMISSION"));
    m->DisableKeyword("_EMISSION");
    EXPECT_EQ(m->KeywordMask(), 0u);
    EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
}

// A null keyword or a negative queue leaves that setting untouched, so such a row tests the
// shader's default.
struct TransparencyCase {
    const char* shader;
    const char* keyword;
    int queue;
    bool transparent;
    int effectiveQueue;
};

class TransparencyTest : public ::testing::TestWithParam<TransparencyCase> {};

TEST_P(TransparencyTest, QueueAndBlendingFollowShaderKeywordAndQueue) {
    const auto& c = GetParam();
    auto m = Material::Create(c.shader);
    if (c.keyword) m->EnableKeyword(c.keyword);
    if (c.queue >= 0) m->SetRenderQueue(c.queue);
    EXPECT_EQ(m->IsTransparent(), c.transparent);
    EXPECT_EQ(m->GetRenderQueue(), c.effectiveQueue);
}

// The Standard rows show both routes to transparency: the blend keyword moves the queue to 3000,
// and queue 3000 alone is enough without a keyword. Queue 2500 still counts as opaque, as does the
// alpha-test queue 2450.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransparencyTest,
    ::testing::Values(TransparencyCase{"Standard", nullptr, -1, false, 2000},
                      TransparencyCase{"Standard", "_ALPHABLEND_ON", -1, true, 3000},
                      TransparencyCase{"Standard", "_ALPHATEST_ON", -1, false, 2450},
                      TransparencyCase{"Standard", nullptr, 3000, true, 3000},
                      TransparencyCase{"Standard", nullptr, 2500, false, 2500},
                      TransparencyCase{"Sprites/Default", nullptr, -1, true, 3000},
                      TransparencyCase{"Particles/Additive", nullptr, -1, true, 3000},
                      TransparencyCase{"Unlit/Color", nullptr, -1, false, 2000}),
    [](const auto& info) {
        const TransparencyCase& c = info.param;
        // Three rows use Standard without a keyword, so the queue suffix is needed to give each a
        // unique test name.
        return Testing::CaseName(std::string(c.shader) + (c.keyword ? c.keyword : "") +
                                 (c.queue >= 0 ? "Queue" + std::to_string(c.queue) : ""));
    });

TEST(MaterialTest, UnknownShaderNamesFindNothingAndMaterialsFallBackToStandard) {
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_NE(Shader::Find("PostEffect/Drawing_Crosshatch"), nullptr);
    // Create hides the failed lookup by using Standard; a caller that must know whether a shader
    // exists has to ask Find.
    EXPECT_EQ(Material::Create("No/Such")->GetShader()->Name(), "Standard");
}

TEST(MaterialTest, PropertyBlocksOfOnlyAColourStayBatchable) {
    MaterialPropertyBlock b;
    EXPECT_TRUE(b.IsEmpty());
    b.SetColor("_Color", Color::Red());
    EXPECT_TRUE(b.OnlyColor());
    b.SetFloat("_Progress", 0.5f);
    // One float is enough to end the colour-only state, even though the colour itself is kept.
    EXPECT_FALSE(b.OnlyColor());
    EXPECT_FLOAT_EQ(b.GetFloat("_Progress"), 0.5f);
    EXPECT_EQ(b.GetColor("_Color"), Color::Red());
}

class RendererMaterialTest : public Testing::NullRenderTest {};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyAndSharedEditsReachEveryone) {
    auto shared = Material::Create("Standard");
    // MakeShape gives each cube a red material of its own, which SetSharedMaterial replaces below.
    MeshRenderer* a = Testing::MakeShape("a", PrimitiveType::Cube, Color::Red(), {})
                          ->GetComponent<MeshRenderer>();
    MeshRenderer* b = Testing::MakeShape("b", PrimitiveType::Cube, Color::Red(), {})
                          ->GetComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    Material* own = a->GetMaterial();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->GetMaterial(), own);  // made once
    own->SetColor(Color::Green());
    EXPECT_EQ(shared->GetColor(), Color::White());
    // b never asked for its own material, so it still sees the shared one and picks up this edit.
    shared->SetColor(Color::Blue());
    EXPECT_EQ(b->SharedMaterial()->GetColor(), Color::Blue());
    // Swapping the shared materials (a skin) drops the own copy.
    auto skin = Material::Create("Unlit/Color");
    // Don't use own after this call: the copy it points to is the one being dropped.
    a->SetSharedMaterials({skin, shared});
    EXPECT_EQ(a->SharedMaterial(), skin);
    EXPECT_EQ(a->SharedMaterials().size(), 2u);
    // GetMaterials copies later slots as well, not just the first.
    EXPECT_NE(a->GetMaterials()[1], shared);
}

TEST_F(RendererMaterialTest, TheOwnCopyOfAMaterialOnlyTheRendererHeldKeepsItsValues) {
    MeshRenderer* r = SceneObject::Create("o")->AddComponent<MeshRenderer>();
    {
        // When this block ends the renderer holds the last reference, so GetMaterial must copy the
        // values before it lets the original go.
        auto only = Material::Create("Unlit/Color");
        only->Name = "paint";
        only->SetColor(Color::Green());
        r->SetSharedMaterial(only);
    }
    Material* own = r->GetMaterial();
    EXPECT_EQ(own->GetColor(), Color::Green());
    EXPECT_EQ(own->Name, "paint (Instance)");
}

TEST_F(RendererMaterialTest, ARendererWithoutMaterialGetsOneOfItsKind) {
    SceneObject* o = SceneObject::Create("o");
    MeshRenderer* r = o->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->SharedMaterial(), nullptr);
    Material* m = r->GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetShader()->Name(), "Standard");
    // The renderer hands out a separate material rather than the default itself, so editing the
    // result leaves the default alone.
    EXPECT_NE(m, r->DefaultMaterial());
}

}  // namespace
