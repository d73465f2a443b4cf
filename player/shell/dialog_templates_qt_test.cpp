// Every dialog template of the player, laid out in the Qt backend's font: a label cut
// short or a control outside its dialog shows only on screen, so it is checked here.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text_fit.h"
#include "player/players/players_dialogs.h"
#include "resources/card_dialogs.h"
#include "resources/combat_dialogs.h"
#include "resources/player_dialogs.h"
#include "resources/player_main_window.h"
#include "resources/report_dialogs.h"

namespace brx {
namespace {

std::vector<DialogTemplate> everyTemplate() {
  return {mainWindowTemplate(),        preferencesTemplate(),      informationTemplate(),
          moduleInformationTemplate(), aboutTemplate(),            definePlayersTemplate(),
          cardLocationNameTemplate(),  initializePlayerTemplate(), identifyPlayerTemplate(),
          changePasswordTemplate(),    dealCardTemplate(),         yourCardsTemplate(),
          giveCardTemplate(),          placeCardTemplate(),        asciiPreferencesTemplate(),
          commentEntryTemplate(),      defineDiceTemplate(),       commentPasswordTemplate(),
          dieRollCommentTemplate(),    commentWindowTemplate()};
}

// The fonts need the application, which the host makes.
class DialogTemplates : public ::testing::Test {
 protected:
  static inline int argc_ = 1;
  static inline char name_[] = "dialog_templates_qt_test";
  static inline char* argv_[] = {name_, nullptr};
  QtHost host_{argc_, argv_, {"/tmp/", "/tmp/help/", "BRX2"}};
};

TEST_F(DialogTemplates, IdsAreUniqueControlsLieInsideAndTextsFit) {
  for (const DialogTemplate& t : everyTemplate()) {
    SCOPED_TRACE("dialog " + std::to_string(t.id) + " \"" + t.caption + "\"");
    const int width = t.rect.right - t.rect.left, height = t.rect.bottom - t.rect.top;
    std::map<int, int> uses;
    for (const ControlSpec& c : t.controls) {
      SCOPED_TRACE("control " + std::to_string(c.id) + " \"" + c.text + "\"");
      if (c.id > 0) {
        EXPECT_EQ(++uses[c.id], 1) << "id used twice";
      }
      // A dropped list's height is that of its open list, which may pass the dialog's edge.
      const int bottom = c.kind == ControlKind::DropDownList ? c.rect.top + 1 : c.rect.bottom;
      EXPECT_TRUE(c.rect.left >= 0 && c.rect.top >= 0 && c.rect.right <= width && bottom <= height)
          << "outside the dialog's " << width << " x " << height << ": " << c.rect.left << ", " << c.rect.top
          << " - " << c.rect.right << ", " << c.rect.bottom;
      EXPECT_EQ(controlTextOverflow(c, t.units), "");
    }
  }
}

// The check itself: the label that was cut to "Enter your new" is caught.
TEST_F(DialogTemplates, ALabelTooNarrowForItsTextIsFound) {
  ControlSpec c;
  c.kind = ControlKind::Label;
  c.text = "Enter your new Password:";
  c.rect = Rect::fromSize(8, 12, 90, 8);
  EXPECT_NE(controlTextOverflow(c, DialogUnits{}), "");
  c.rect = Rect::fromSize(8, 12, 200, 8);
  EXPECT_EQ(controlTextOverflow(c, DialogUnits{}), "");
}

}  // namespace
}  // namespace brx
