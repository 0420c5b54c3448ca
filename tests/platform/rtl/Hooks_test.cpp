// The message hooks: replaceable, and an empty hook restores the default.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Hooks.h"

namespace {

TEST(Hooks, ReplaceAndRestore) {
  std::string shown;
  int processed = 0;
  TShowMessageHook oldShow = SetShowMessageHook([&](const std::string& t) { shown += t; });
  TProcessMessagesHook oldProcess = SetProcessMessagesHook([&] { ++processed; });
  ShowMessage("one");
  ProcessMessages();
  EXPECT_EQ(shown, "one");
  EXPECT_EQ(processed, 1);

  // The setter hands back the hook it replaced; an empty one means the default.
  TShowMessageHook mine = SetShowMessageHook(oldShow);
  SetProcessMessagesHook(oldProcess);
  EXPECT_TRUE(static_cast<bool>(mine));
  testing::internal::CaptureStderr();
  ShowMessage("two");
  ProcessMessages();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "two\n");
  EXPECT_EQ(shown, "one");
  EXPECT_EQ(processed, 1);
}

}  // namespace
