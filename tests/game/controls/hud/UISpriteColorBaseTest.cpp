#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/controls/hud/UISpriteColorBase.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// A kind that pulses its element red, as a recoloured look would.
class Pulse : public UISpriteColorBase {
public:
    int initialized = 0;
    std::string TypeName() const override { return "UISpriteColorBase.Pulse"; }
    void Initialize() override { ++initialized; }
    void UpdateShader() override { Material()->SetColor(Color::Red()); }
};

class UISpriteColorBaseTest : public Testing::WorldTest {
protected:
    // Woken with its shader set, as the scene builds it.
    Pulse* On(SceneObject& o, Shader* shader) {
        o.SetActive(false);
        auto* pulse = o.AddComponent<Pulse>();
        pulse->m_Shader = shader;
        o.SetActive(true);
        return pulse;
    }
    Shader* sprite = Shader::Find("Sprites/Default");
};

// The element's own material hands its pixel snapping, colour and picture placement over to
// the new one, which then tints what is drawn; switched off, the element draws plainly again.
TEST_F(UISpriteColorBaseTest, TheNewMaterialTakesOverTheOldOnesLookAndTintsTheElement) {
    SceneObject* o = SceneObject::Create("Badge");
    Image* image = o->AddComponent<Image>();
    auto old = Material::Create("Sprites/Default");
    old->EnableKeyword("PIXELSNAP_ON");
    old->SetColor({0.5f, 1, 1, 1});
    old->SetTextureOffset("_MainTex", {0.25f, 0});
    old->SetTextureScale("_MainTex", {2, 2});
    image->SetMaterial(old);

    Pulse* pulse = On(*o, sprite);
    ASSERT_NE(pulse->Material(), nullptr);
    Engine::Material& m = *pulse->Material();
    EXPECT_EQ(m.Name, "UISprite/Pulse");
    EXPECT_EQ(image->GetMaterial().get(), &m);
    EXPECT_TRUE(m.IsKeywordEnabled("PIXELSNAP_ON"));
    EXPECT_EQ(m.GetFloat("PixelSnap"), 1.0f);
    EXPECT_EQ(m.GetColor(), (Color{0.5f, 1, 1, 1}));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{2, 2}));
    EXPECT_EQ(pulse->initialized, 1);

    Frames(1);
    EXPECT_EQ(image->DrawColor(1.0f), Color::Red());
    pulse->SetEnabled(false);
    EXPECT_EQ(image->GetMaterial(), nullptr);
    EXPECT_EQ(image->DrawColor(1.0f), Color::White());

    // The interface's own default material stays on.
    auto plain = Material::Create("Sprites/Default");
    plain->Name = UISpriteColorBase::DefaultMaterialName;
    pulse->SetEnabled(true);
    image->SetMaterial(plain);
    pulse->SetEnabled(false);
    EXPECT_EQ(image->GetMaterial(), plain);
}

TEST_F(UISpriteColorBaseTest, WithoutAnElementOrAShaderItSaysSoAndSwitchesOff) {
    Pulse* bare = On(*SceneObject::Create("Bare"), sprite);
    EXPECT_FALSE(bare->Enabled());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "'UISpriteColorBase.Pulse' without UISpriteRenderer, disabled."),
              1);

    SceneObject* o = SceneObject::Create("Badge");
    Image* image = o->AddComponent<Image>();
    Pulse* noShader = On(*o, nullptr);
    EXPECT_FALSE(noShader->Enabled());
    EXPECT_EQ(image->GetMaterial(), nullptr);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Failed to load 'Shader', UISpriteColorBase.Pulse disabled."),
        1);
}

}  // namespace
