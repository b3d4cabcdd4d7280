/*
 * Tests the store that shares loaded pictures among claimants. Acquire finds or loads a picture by
 * name and records a claim for the claimant's address; Release and ReleaseAll drop claims, and a
 * picture leaves the store when its last claim goes. Claims are kept as claimant/count pairs on
 * each picture. Both the number of pictures and the pairs per picture are capped, and going past
 * either cap records a message box and gives null.
 */
#include <gtest/gtest.h>

#include <string>

#include "plat/cp1251.h"
#include "plat/message_box.h"
#include "support/skin_folder.h"
#include "window/picture_store.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

class PictureStoreTest : public ::testing::Test {
 protected:
  // RecordedMessages is process-wide and the overflow tests count its entries exactly, so it has
  // to be cleared before anything else runs.
  PictureStoreTest() {
    plat::ClearRecordedMessages();
    skins_.Resource("MAINBUT", 3, 2, 0x0000FF);
    skin_ = skins_.Skin("skin.bmp", 3, 2, 0x0000FF);
  }

  testing::SkinFolder skins_;
  std::string skin_;  // program path of a skin file
  PictureStore store_;
  // Only the addresses of these ints are used, as two distinct claimant identities; their values
  // never matter.
  int windowA_ = 0;
  int windowB_ = 0;
};

TEST_F(PictureStoreTest, ResourceNameWithOrWithoutAFolderIsOnePicture) {
  StoredPicture* bare = store_.Acquire(&windowA_, "?mainbut");
  // The folder before the '?' is dropped, so both names lead to one picture, and Name() keeps the
  // bare form.
  StoredPicture* withFolder = store_.Acquire(&windowB_, "D:\\Data\\Interf\\?mainbut");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare, withFolder);
  EXPECT_EQ(bare->Name(), "?mainbut");
  EXPECT_EQ(bare->Picture().Width(), 3);
  EXPECT_EQ(store_.PictureCount(), 1u);
}

TEST_F(PictureStoreTest, TwiceByOneClaimantIsOnePairWithCountTwo) {
  std::string skin = skin_;
  StoredPicture* first = store_.Acquire(&windowA_, skin);
  StoredPicture* second = store_.Acquire(&windowA_, skin);
  ASSERT_EQ(first, second);
  // A second claim by the same claimant raises the count in its existing pair instead of adding
  // another pair.
  EXPECT_EQ(first->PairsInUse(), 1u);
  EXPECT_EQ(first->ClaimsOf(&windowA_), 2);
  store_.Release(&windowA_, first);
  ASSERT_EQ(store_.Find(skin), first);
  EXPECT_EQ(first->ClaimsOf(&windowA_), 1);
  store_.Release(&windowA_, first);
  // Find keeps returning the picture until the count reaches zero; then the picture goes and its
  // slot is freed.
  EXPECT_EQ(store_.Find(skin), nullptr);
  EXPECT_EQ(store_.SlotsInUse(), 0u);
}

TEST_F(PictureStoreTest, ReleaseAllDropsEveryClaimOfOneClaimant) {
  StoredPicture* a = store_.Acquire(&windowA_, "?mainbut");
  store_.Acquire(&windowA_, "?mainbut");
  StoredPicture* b = store_.Acquire(&windowA_, skin_);
  store_.Acquire(&windowB_, skin_);
  // ReleaseAll drops every count windowA_ holds on every picture. "?mainbut" had only windowA_'s
  // claims and vanishes, while the skin survives on windowB_'s single claim.
  store_.ReleaseAll(&windowA_);
  EXPECT_EQ(store_.Find("?mainbut"), nullptr);
  ASSERT_EQ(store_.Find(skin_), b);
  EXPECT_EQ(b->ClaimsOf(&windowA_), 0);
  EXPECT_EQ(b->ClaimsOf(&windowB_), 1);
  (void)a;
}

TEST_F(PictureStoreTest, ReleasingWhatIsNotHeldChangesNothing) {
  StoredPicture* picture = store_.Acquire(&windowA_, "?mainbut");
  store_.Release(&windowB_, picture);
  store_.Release(&windowA_, nullptr);
  // Each of these releases pairs a claimant and a picture that hold no claim together, including a
  // pointer the store never handed out. None of them may change the real claim.
  store_.Release(nullptr, picture);
  int stranger = 0;
  store_.Release(&windowA_, reinterpret_cast<StoredPicture*>(&stranger));
  ASSERT_EQ(store_.Find("?mainbut"), picture);
  EXPECT_EQ(picture->ClaimsOf(&windowA_), 1);
}

TEST_F(PictureStoreTest, NullClaimantOrEmptyNameGivesNull) {
  EXPECT_EQ(store_.Acquire(nullptr, "?mainbut"), nullptr);
  EXPECT_EQ(store_.Acquire(&windowA_, ""), nullptr);
  EXPECT_EQ(store_.SlotsInUse(), 0u);
}

TEST_F(PictureStoreTest, MissingFileIsAnEmptyPictureThatStillCounts) {
  // A file that fails to load still gets a picture entry and a claim, so the caller receives a
  // non-null but empty picture.
  StoredPicture* missing = store_.Acquire(&windowA_, skins_.Path() + "none.bmp");
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->Picture().IsEmpty());
  EXPECT_EQ(missing->ClaimsOf(&windowA_), 1);
}

TEST_F(PictureStoreTest, EmptiedSlotsAreReusedAndNamesAreCaseSensitive) {
  StoredPicture* a = store_.Acquire(&windowA_, "?one");
  store_.Acquire(&windowA_, "?two");
  // Only the case differs from "?two", so this becomes a third picture rather than a second claim
  // on "?two".
  StoredPicture* upper = store_.Acquire(&windowA_, "?TWO");
  EXPECT_EQ(store_.PictureCount(), 3u);
  store_.Release(&windowA_, a);
  // The emptied slot in the middle still counts, and the next new picture fills that hole, so the
  // count stays at 3.
  EXPECT_EQ(store_.SlotsInUse(), 3u);  // a hole in the middle stays
  store_.Acquire(&windowB_, "?three");
  EXPECT_EQ(store_.SlotsInUse(), 3u);
  (void)upper;
}

TEST_F(PictureStoreTest, TooManyPicturesShowsTheMessageAndGivesNull) {
  for (std::size_t i = 0; i < PictureStore::kMaxPictures; ++i) {
    ASSERT_NE(store_.Acquire(&windowA_, "?p" + std::to_string(i)), nullptr);
  }
  EXPECT_TRUE(plat::RecordedMessages().empty());
  // The cap stops only new names. The first refusal records exactly one message, with this text
  // and caption.
  EXPECT_EQ(store_.Acquire(&windowA_, "?one too many"), nullptr);
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(plat::RecordedMessages()[0].text, "Очень много картинок"_cp);
  EXPECT_EQ(plat::RecordedMessages()[0].caption, "Error!");
  // An existing picture can still be claimed.
  EXPECT_NE(store_.Acquire(&windowB_, "?p7"), nullptr);
}

TEST_F(PictureStoreTest, TooManyClaimantsShowsTheMessageAndGivesNull) {
  // The vector holds one int more than the cap, and each address is a separate claimant. The last
  // one is refused until windows[3] lets go.
  std::vector<int> windows(StoredPicture::kMaxClaimants + 1);
  for (std::size_t i = 0; i < StoredPicture::kMaxClaimants; ++i) {
    ASSERT_NE(store_.Acquire(&windows[i], "?mainbut"), nullptr);
  }
  EXPECT_EQ(store_.Acquire(&windows.back(), "?mainbut"), nullptr);
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(plat::RecordedMessages()[0].text, "Очень много претендентов на картинку"_cp);
  // Someone leaving frees a pair for the next one.
  StoredPicture* picture = store_.Find("?mainbut");
  store_.Release(&windows[3], picture);
  EXPECT_EQ(store_.Acquire(&windows.back(), "?mainbut"), picture);
  EXPECT_EQ(picture->PairsInUse(), StoredPicture::kMaxClaimants);
}

TEST(MessageBoxEntry, AnInstalledHandlerAnswersInsteadOfTheRecord) {
  plat::ClearRecordedMessages();
  std::string seen;
  plat::SetMessageBoxHandler([&](std::string_view text, std::string_view, std::uint32_t) {
    seen = text;
    return 7;
  });
  // While a handler is installed, its return value is the answer and nothing is recorded. Setting
  // nullptr brings back recording and the default kAnswerOk answer.
  EXPECT_EQ(plat::ShowMessageBox("text", "caption", 0), 7);
  plat::SetMessageBoxHandler(nullptr);
  EXPECT_EQ(seen, "text");
  EXPECT_TRUE(plat::RecordedMessages().empty());
  EXPECT_EQ(plat::ShowMessageBox("again", "caption", 0), plat::message_box::kAnswerOk);
  EXPECT_EQ(plat::RecordedMessages().size(), 1u);
}

}  // namespace
}  // namespace lexo
