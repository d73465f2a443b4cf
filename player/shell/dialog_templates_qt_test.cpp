// Every dialog template of the player, laid out in the Qt backend's font: a label cut
// short or a control outside its dialog shows only on screen, so it is checked here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text_fit.h"
#include "player/players/players_dialogs.h"
#include "resources/card_dialogs.h"
#include "resources/combat_dialogs.h"
#include "resources/history_dialogs.h"
#include "resources/player_dialogs.h"
#include "resources/player_main_window.h"
#include "resources/replay_dialogs.h"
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
          dieRollCommentTemplate(),    commentWindowTemplate(),
          replayControlsTemplate(),    gameHistoryTemplate(),      recordListTemplate()};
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
    EXPECT_EQ(templateLayoutFaults(t), std::vector<std::string>{});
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

// So are a repeated id and a control past the dialog's edge.
TEST_F(DialogTemplates, ARepeatedIdAndAControlOutsideAreFound) {
  DialogTemplate t;
  t.rect = Rect::fromSize(0, 0, 100, 50);
  ControlSpec c;
  c.kind = ControlKind::Edit;
  c.id = 7;
  c.rect = Rect::fromSize(4, 4, 40, 12);
  t.controls = {c, c};
  t.controls[1].rect = Rect::fromSize(70, 30, 40, 12);
  const std::vector<std::string> faults = templateLayoutFaults(t);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("id used twice"), std::string::npos);
  EXPECT_NE(faults[1].find("outside the dialog"), std::string::npos);
}

}  // namespace
}  // namespace brx
