#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/marks/UIMarkManager.h"
#include "game/core/pool/PoolManager.h"
#include "game/core/search/SearchProcess.h"
#include "game/core/search/SearchProcessing.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {

// What a task searches for: pooled, with a tag the condition can read.
struct Wanted : Component {
    bool boss = false;
};

// The pool with its wanted objects, the HUD's marks, and the player's view at the origin.
class SearchProcessTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Time::SetFixedDeltaTime(0.02f);
        Template::Register("Wanted", [](SceneObject& root) { root.AddComponent<Wanted>(); });
        Template::Register("SearchMark", [](SceneObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<Image>();
            root.AddComponent<CanvasGroup>();
            root.AddComponent<UIMarkViewBase>();
        });
        pool = SceneObject::Create("PoolManager")->AddComponent<PoolManager>();
        pool->InitPoolingPrefab(*Template::Get("Wanted"), 0);
        pool->GetConfig("Wanted")->MaximumCount = 300;
        SceneObject* view = SceneObject::Create("Camera");
        view->SetTag("MainCamera");
        view->AddComponent<Camera>();

        SceneObject* hud = SceneObject::Create("Marks");
        hud->SetActive(false);
        marks = hud->AddComponent<UIMarkManager>();
        auto list = std::make_shared<MarkListBase>();
        list->m_Details.push_back({"Kill", nullptr, Color::Red(), {1, 1, 1}, {0, 0}, 0.0f});
        marks->m_MarksData = list;
        marks->m_UIMarkSimplePrefab = Template::Get("SearchMark");
        hud->SetActive(true);
        Frames(1);
    }
    Wanted* Take(float z) {
        return pool->GetFromPool(*Template::Get("Wanted"), {0, 0, z}, Quaternion(1, 0, 0, 0))
            ->GetComponent<Wanted>();
    }
    // As a quest task starts its search.
    SearchProcess<Wanted>* StartSearch(SearchProcess<Wanted>::ConditionFn condition = {}) {
        searchObject = SceneObject::Create("SearchProcessing_KillTask");
        auto* processing = searchObject->AddComponent<SearchProcessing>();
        auto search = condition ? std::make_unique<SearchProcess<Wanted>>(std::move(condition))
                                : std::make_unique<SearchProcess<Wanted>>();
        SearchProcess<Wanted>* raw = search.get();
        processing->process = std::move(search);
        processing->Init();
        return raw;
    }
    // Where each mark points, in order: the z of its target, or -1 for none.
    static std::vector<float> Targets(const SearchProcess<Wanted>& search) {
        std::vector<float> out;
        for (const auto& mark : search.Marks())
            out.push_back(mark->Target() ? mark->Target()->Position().z : -1.0f);
        return out;
    }
    void Pass() { Frames(16, 0.02f); }  // a little over 0.3 s of fixed steps: one pass

    PoolManager* pool = nullptr;
    UIMarkManager* marks = nullptr;
    SceneObject* searchObject = nullptr;
};

TEST_F(SearchProcessTest, TheNearestCandidatesTakeTheMarksInOrderAndTheRestPointAtNothing) {
    Take(30);
    Take(10);
    Wanted* middle = Take(20);
    SearchProcess<Wanted>* search = StartSearch();
    EXPECT_EQ(search->countMarks, 10);
    EXPECT_EQ(search->markType, "Kill");
    ASSERT_EQ(search->Marks().size(), 10u);
    Frames(1, 0.02f);  // the first pass comes with the first step
    std::vector<float> expected(10, -1.0f);
    expected[0] = 10;
    expected[1] = 20;
    expected[2] = 30;
    EXPECT_EQ(Targets(*search), expected);

    pool->ReturnToPool(middle);
    Pass();
    expected = std::vector<float>(10, -1.0f);
    expected[0] = 10;
    expected[1] = 30;
    EXPECT_EQ(Targets(*search), expected) << "eight marks point at nothing";
}

// Only the first 200 taken are looked at, nearer ones taken later are not.
TEST_F(SearchProcessTest, OnlyTheFirstTwoHundredTakenAreConsidered) {
    for (int i = 0; i < 200; ++i) Take(100.0f + static_cast<float>(i));
    for (int i = 0; i < 50; ++i) Take(1.0f + static_cast<float>(i) * 0.1f);
    SearchProcess<Wanted>* search = StartSearch();
    Frames(1, 0.02f);
    const std::vector<float> targets = Targets(*search);
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_FLOAT_EQ(targets[i], 100.0f + i);
}

TEST_F(SearchProcessTest, ACandidateTheTaskRejectsPassesTheFirstMarkOn) {
    Take(5)->boss = false;
    Take(12)->boss = true;
    Take(8)->boss = true;
    SearchProcess<Wanted>* search = StartSearch([](Wanted* w) { return w->boss; });
    search->countMarks = 10;
    Frames(1, 0.02f);
    EXPECT_EQ(Targets(*search)[0], 8.0f);
    EXPECT_EQ(Targets(*search)[1], 12.0f);
    EXPECT_EQ(Targets(*search)[2], -1.0f);
}

// Ending the task's search takes its marks off the HUD; with the HUD already gone it does
// nothing at all.
TEST_F(SearchProcessTest, DestroyingTheSearchReleasesItsMarksWhileTheHudLives) {
    Take(5);
    StartSearch();
    Frames(1, 0.02f);
    EXPECT_EQ(marks->DinamicMarks().size(), 10u);
    Destroy(searchObject);
    Frames(2);  // destroyed at the end of the first, the emptied entries go in the second
    EXPECT_TRUE(marks->DinamicMarks().empty());

    StartSearch();
    DestroyImmediate(&marks->GetSceneObject());
    DestroyImmediate(searchObject);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception, ""), 0);
}

}  // namespace
