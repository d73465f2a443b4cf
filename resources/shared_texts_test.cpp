#include "resources/shared_texts.h"

#include <gtest/gtest.h>

#include "resources/editor_messages.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

TEST(SharedTexts, BothProgramsShowTheOneModuleMessage) {
  for (const int n : {4, 5, 8, 10, 11, 32}) {
    const std::string_view shared = sharedMessageText(n);
    ASSERT_FALSE(shared.empty()) << n;
    // The same storage, not an equal copy: the text stands once.
    EXPECT_EQ(playerMessageText(n).data(), shared.data()) << n;
    EXPECT_EQ(editorMessageText(n).data(), shared.data()) << n;
  }
  EXPECT_EQ(sharedMessageText(4), "Could not open file!");
}

TEST(SharedTexts, EachProgramKeepsItsOwnNumbers) {
  // 16 and 33 mean different things in the two programs; 3 is the player's only.
  EXPECT_NE(playerMessageText(16), editorMessageText(16));
  EXPECT_NE(playerMessageText(33), editorMessageText(33));
  EXPECT_FALSE(playerMessageText(3).empty());
  EXPECT_TRUE(editorMessageText(3).empty());
  EXPECT_TRUE(sharedMessageText(16).empty());
}

}  // namespace
}  // namespace brx
