// The gallery on a small scene: the list of the photo folder newest first, the preview, the
// share of the file shown, and the dialogs and back key of its frame.
#include <gtest/gtest.h>

#include <fstream>

#include "photo/gallery_manager.h"
#include "photo/photo_grid.h"
#include "photo/ui_galery.h"
#include "photo_world.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

// A canvas with the list, preview, dialogs and back button wired by hand to the two components
// under test. The objects belong to the loaded scene, so these pointers are of no use once a test
// has moved to another scene.
struct Gallery : PhotoWorld {
    GalleryManager* gallery = nullptr;
    UiGalery* ui = nullptr;
    // Left unset until the scene builder in Build runs. The arrows and grid below stay null unless
    // the gallery is paged.
    GameObject *list, *preview, *picture, *quitMenu, *backMenu, *backButton;
    GameObject *previous = nullptr, *next = nullptr;
    PhotoGrid* grid = nullptr;

    // Files written before the scene opens, oldest first, each a second after the one before.
    explicit Gallery(std::vector<std::string> files = {}, bool makeFolder = true,
                     bool paged = false) {
        // Passing files needs the folder, since setting the time of a file that could not be
        // created throws.
        if (makeFolder) std::filesystem::create_directories(PhotoDir());
        auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (size_t i = 0; i < files.size(); ++i) {
            std::ofstream(PhotoDir() / files[i]) << "picture " << i;
            // The time is set after the temporary stream has closed, as a later write would
            // replace it. Explicit times give a certain order even when the files are written
            // within one clock tick. With 1000 files the newest is 999 seconds past the start,
            // still well before now.
            std::filesystem::last_write_time(PhotoDir() / files[i], when + std::chrono::seconds(i));
        }
        Build(paged);
    }
    void Build(bool paged) {
        LoadWithExits([this, paged](Scene& s) {
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            list = s.CreateObject("List", canvas);
            if (paged) {
                previous = s.CreateObject("Previous", canvas);
                next = s.CreateObject("Next", canvas);
                grid = list->AddComponent<PhotoGrid>();
                // Four columns by two rows make a page of 8 photos, the number the paging test
                // counts on.
                grid->columns = 4, grid->visibleRows = 2;
                grid->previousArrow = previous, grid->nextArrow = next;
            }
            preview = s.CreateObject("Preview", canvas);
            preview->SetActive(false);
            picture = s.CreateObject("Picture", preview);
            // A picture other than any photo, so a preview that was not updated fails the
            // comparison with its button.
            picture->AddComponent<Image>()->sprite = "art/common/bg_preview.svg";
            quitMenu = s.CreateObject("QuitMenu", canvas);
            backMenu = s.CreateObject("BackMenu", canvas);
            quitMenu->SetActive(false);
            backMenu->SetActive(false);
            backButton = s.CreateObject("BackButton", canvas);
            GameObject* model = s.CreateTemplate("PhotoButton");
            model->AddComponent<Image>()->sprite = "art/photo/thumb_frame.svg";
            model->AddComponent<Button>();
            // Half size on purpose: the buttons made from this template are expected at full
            // scale, which shows that the scale is reset and not inherited.
            model->SetLocalScale({0.5f, 0.5f, 1});
            gallery = canvas->AddComponent<GalleryManager>();
            gallery->content = list, gallery->imagePrefab.object = model,
            gallery->previewPanel = preview;
            gallery->selectedImage = picture;
            ui = canvas->AddComponent<UiGalery>();
            ui->QuitMenu = quitMenu, ui->BackMenu = backMenu, ui->BackButton = backButton,
            ui->PreviewPanel = preview;
        });
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const FileEntry& entry : gallery->SortedFiles()) names.push_back(entry.name);
        return names;
    }
    static std::string SpriteOf(const Ref<GameObject>& o) {
        return o->GetComponent<Image>()->sprite;
    }
};

TEST(Gallery, AMissingOrEmptyFolderShowsNoButtons) {
    for (bool folder : {false, true}) {
        Gallery w({}, folder);
        EXPECT_TRUE(w.gallery->Buttons().empty()) << folder;
        EXPECT_TRUE(w.list->Children().empty());
    }
}

// The text file was written second and is listed second, so nothing is filtered by type. Sorting
// by name in descending order would put it first, because lower-case letters come after capitals,
// so the order has to come from the file times.
TEST(Gallery, ListsEveryFileNewestFirstAndShowsEachPictureOnItsButton) {
    Gallery w({"Velmora 2026-01-01-100000.png", "notes.txt", "Velmora 2026-01-02-100000.png"});
    EXPECT_EQ(w.Listed(), (std::vector<std::string>{"Velmora 2026-01-02-100000.png", "notes.txt",
                                                    "Velmora 2026-01-01-100000.png"}));
    ASSERT_EQ(w.list->Children().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Ref<GameObject>& button = w.gallery->Buttons()[i];
        EXPECT_EQ(button->LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(Gallery::SpriteOf(button), "file://" + (w.PhotoDir() / w.Listed()[i]).string());
    }
}

TEST(Gallery, APictureButtonOpensThePreviewAndShareSendsThatFileUnderItsOwnName) {
    Gallery w({"Velmora 2026-01-01-100000.png", "Velmora 2026-01-02-100000.png"});
    w.driver.Frames(1);
    // Button 1 is the older photo, as the list runs newest first. Choosing it shows that the share
    // follows the press and doesn't just take the first entry.
    w.gallery->Buttons()[1]->GetComponent<Button>()->Click();
    EXPECT_TRUE(w.preview->ActiveSelf());
    EXPECT_EQ(Gallery::SpriteOf(Ref<GameObject>(w.picture)),
              Gallery::SpriteOf(w.gallery->Buttons()[1]));
    w.gallery->ShareImage();
    nlohmann::json intent = w.LastStarted()["intent"];
    EXPECT_EQ(intent["extras"]["android.intent.extra.TITLE"], "Velmora 2026-01-01-100000.png");
    EXPECT_EQ(intent["extras"]["android.intent.extra.STREAM"]["uri"],
              "file:///mnt/sdcard/DCIM/Velmora/Velmora 2026-01-01-100000.png");
}

// The file is removed after the preview has opened, so the share has to look at the disk when
// pressed. The intent still goes out with its subject, just without a stream.
TEST(Gallery, AFileGoneBeforeTheShareIsSentWithoutItsPicture) {
    Gallery w({"Velmora 2026-01-01-100000.png"});
    w.gallery->PreviewImage(0);
    std::filesystem::remove(w.PhotoDir() / "Velmora 2026-01-01-100000.png");
    w.gallery->ShareImage();
    nlohmann::json extras = w.LastStarted()["intent"]["extras"];
    EXPECT_FALSE(extras.contains("android.intent.extra.STREAM"));
    EXPECT_EQ(extras["android.intent.extra.SUBJECT"], "Velmora");
}

TEST(Gallery, BackYesFollowsTheStoredFlagAndTellsThePreviewToHurry) {
    // A stored 1 leads back to the start scene and a 0 to the preview scene.
    for (auto [fromStart, scene] : {std::pair{1, "StartScene"}, std::pair{0, "FootPreviewScene"}}) {
        Gallery w;
        w.engine.Prefs().SetInt("LoadedGaleryStart", fromStart);
        w.ui->OnBackPress();
        EXPECT_TRUE(w.backMenu->ActiveSelf());
        w.ui->OnBackYesPress();
        w.driver.Frames(2);
        EXPECT_EQ(w.SceneName(), scene);
        // The default of -1 tells a value that was never stored from a stored one. It is 1 on both
        // ways out.
        EXPECT_EQ(w.engine.Prefs().GetInt("LoadedGaleryFrom", -1), 1);
    }
}

TEST(Gallery, QuitYesAlwaysGoesToTheStartMenu) {
    Gallery w;
    w.ui->OnQuitButtnPress();
    EXPECT_TRUE(w.quitMenu->ActiveSelf());
    w.ui->OnQuitNoPress();
    EXPECT_FALSE(w.quitMenu->ActiveSelf());
    // Yes is pressed while the dialog is already closed, so leaving doesn't depend on it being
    // open.
    w.ui->OnQuitYesPress();
    w.driver.Frames(2);
    EXPECT_EQ(w.SceneName(), "StartScene");
}

// Starts with the quit dialog and the preview both open, so one press must close one layer and
// leave the next alone. The order is dialog, preview, then opening the back dialog, which a
// further press closes.
TEST(Gallery, TheBackKeyClosesADialogThenThePreviewAndOnlyThenOpensTheBackDialog) {
    Gallery w({"a.png"});
    w.gallery->PreviewImage(0);
    w.quitMenu->SetActive(true);
    // The frame after the key lets the press be handled before the checks read the state.
    auto back = [&] {
        w.driver.BackKey();
        w.driver.Frames(1);
    };
    back();
    EXPECT_FALSE(w.quitMenu->ActiveSelf());
    EXPECT_TRUE(w.preview->ActiveSelf());
    back();
    EXPECT_FALSE(w.preview->ActiveSelf());
    EXPECT_FALSE(w.backMenu->ActiveSelf());
    back();
    EXPECT_TRUE(w.backMenu->ActiveSelf());
    back();
    EXPECT_FALSE(w.backMenu->ActiveSelf());
    w.backButton->SetActive(false);
    back();
    EXPECT_FALSE(w.backMenu->ActiveSelf()) << "no back key while the back control is hidden";
}

// A thousand photos made here: the scene opens with one page of buttons, each naming only the
// photo it shows, and the arrows show only where there is a page to go to.
TEST(Gallery, AThousandPhotosOpenWithOnePageOfButtonsAndPageThroughTheList) {
    std::vector<std::string> names;
    // Numbers run from 10000 to 10999 in order of age, so the photo at list position n is named
    // 10999 - n.
    for (int i = 0; i < 1000; ++i) names.push_back("Velmora " + std::to_string(10000 + i) + ".png");
    Gallery w(names, true, true);
    w.driver.Frames(2);
    ASSERT_EQ(w.gallery->SortedFiles().size(), 1000u);
    ASSERT_EQ(w.gallery->Buttons().size(), 8u) << "a pool for what is on screen";
    EXPECT_EQ(w.list->Children().size(), 8u);
    // Reads the names off the sprites in slot order. Hidden slots are skipped, because a pooled
    // button without a photo would otherwise be counted.
    auto shownNames = [&] {
        std::vector<std::string> shown;
        for (size_t slot = 0; slot < w.gallery->Buttons().size(); ++slot) {
            const Ref<GameObject>& button = w.gallery->Buttons()[slot];
            if (!button->ActiveSelf()) continue;
            std::string sprite = Gallery::SpriteOf(button);
            shown.push_back(std::filesystem::path(sprite).filename().string());
        }
        return shown;
    };
    EXPECT_EQ(shownNames().front(), "Velmora 10999.png") << "newest first";
    EXPECT_EQ(shownNames().size(), 8u);
    EXPECT_FALSE(w.previous->ActiveSelf()) << "nothing before the first page";
    EXPECT_TRUE(w.next->ActiveSelf());

    // Scrolling counts rows, not pages: 2 rows of 4 move on by 8 photos, so the first shown is
    // 10999 - 8 = 10991.
    w.grid->Scroll(2);
    w.driver.Frames(2);
    EXPECT_EQ(shownNames().front(), "Velmora 10991.png");
    EXPECT_TRUE(w.previous->ActiveSelf());
    // Slot 3 now stands for list position 8 + 3 = 11, which is 10988. A click still tied to the
    // slot's first photo would share 10996.
    w.gallery->Buttons()[3]->GetComponent<Button>()->Click();
    w.gallery->ShareImage();
    EXPECT_EQ(w.LastStarted()["intent"]["extras"]["android.intent.extra.TITLE"],
              "Velmora 10988.png")
        << "a pooled button shares the photo it shows now";

    // Far more rows than exist. 1000 photos fill 250 rows, so the scroll stops at row 248 with
    // positions 992 to 999, and the page stays full.
    w.grid->Scroll(1000);
    w.driver.Frames(2);
    EXPECT_EQ(shownNames().size(), 8u) << "the last two rows";
    EXPECT_EQ(shownNames().back(), "Velmora 10000.png");
    EXPECT_FALSE(w.next->ActiveSelf()) << "nothing after the last page";
}

// The pool is no larger than the number of photos: one button here, though the page has room for
// 8.
TEST(Gallery, ASinglePhotoShowsNoArrows) {
    Gallery w({"Velmora 1.png"}, true, true);
    w.driver.Frames(2);
    EXPECT_EQ(w.gallery->Buttons().size(), 1u);
    EXPECT_FALSE(w.previous->ActiveSelf());
    EXPECT_FALSE(w.next->ActiveSelf());
}

}  // namespace
}  // namespace velmora::testing
