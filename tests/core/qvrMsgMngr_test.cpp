/*
 * Pins down how a message list stores, copies and hands over its entries. AddFrom has to append
 * new objects and leave the source alone, while MoveFrom passes on the source's own pointers and
 * empties it, unless the source does not own them. In both cases the new entries follow those
 * already in the target, in source order.
 */
#include "core/qvrMsgMngr.h"

#include <gtest/gtest.h>

TEST(MsgManager, KindsAndClear) {
  TMsgManager list;
  EXPECT_FALSE(list.HasErrors());
  list.AddMessage("first", "a.sql", 4, 7, 2);
  EXPECT_TRUE(list.HasErrors());
  EXPECT_FALSE(list.HasKind(1));
  const TMsgData* m = list.Items[0];
  EXPECT_EQ(m->Column, 4);  // the column argument comes before the line
  EXPECT_EQ(m->Line, 7);
  EXPECT_EQ(m->ScriptName, "a.sql");
  list.Clear();
  EXPECT_FALSE(list.HasErrors());
}

TEST(MsgManager, AddFromCopiesIndependently) {
  TMsgManager target, source;
  target.AddMessage("old", "t.sql", 1, 1, 2);
  source.AddMessage("one", "s.sql", 2, 3, 2);
  source.AddMessage("two", "s.sql", 5, 6, 9);
  target.AddFrom(nullptr);
  ASSERT_EQ(target.Items.Count(), 1);
  target.AddFrom(&source);
  ASSERT_EQ(target.Items.Count(), 3);
  EXPECT_EQ(target.Items[0]->Text, "old");
  for (int i = 0; i < 2; ++i) {
    const TMsgData* copy = target.Items[i + 1];
    const TMsgData* original = source.Items[i];
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Text, original->Text);
    EXPECT_EQ(copy->Kind, original->Kind);
    EXPECT_EQ(copy->ScriptName, original->ScriptName);
    EXPECT_EQ(copy->Column, original->Column);
    EXPECT_EQ(copy->Line, original->Line);
  }
  source.Clear();  // the copies live on
  EXPECT_EQ(target.Items[2]->Text, "two");
  // Adding makes the list longer while it is being read, so a loop that asked for the count again
  // at each step would not end. Three messages become six, and index 5 is the copy of index 2.
  target.AddFrom(&target);  // doubles once and ends
  EXPECT_EQ(target.Items.Count(), 6);
  EXPECT_EQ(target.Items[5]->Text, "two");
}

TEST(MsgManager, MoveFromTakesTheMessagesOver) {
  TMsgManager target, source;
  target.AddMessage("old", "t.sql", 1, 1, 2);
  source.AddMessage("one", "s.sql", 2, 3, 2);
  source.AddMessage("two", "s.sql", 5, 6, 9);
  // The addresses are taken before the move because the source is empty afterwards; comparing them
  // later tells a handover from a copy.
  const TMsgData* one = source.Items[0];
  const TMsgData* two = source.Items[1];
  target.MoveFrom(nullptr);
  target.MoveFrom(&target);  // a list into itself doubles once, as AddFrom does
  ASSERT_EQ(target.Items.Count(), 2);
  target.MoveFrom(&source);
  ASSERT_EQ(target.Items.Count(), 4);
  EXPECT_EQ(target.Items[2], one);
  EXPECT_EQ(target.Items[3], two);
  EXPECT_EQ(source.Items.Count(), 0);
  // The source must still own what is added to it next, even if the move had to give up ownership
  // for a moment to release the pointers.
  EXPECT_TRUE(source.Items.OwnsObjects());
  // A list that does not own its messages hands over copies and keeps its own.
  TMsgManager borrowed;
  // Ownership goes off before the Add because kept is a local variable, which the list must not
  // delete.
  borrowed.Items.SetOwnsObjects(false);
  TMsgData kept;
  kept.Text = "kept";
  borrowed.Items.Add(&kept);
  target.MoveFrom(&borrowed);
  ASSERT_EQ(target.Items.Count(), 5);
  EXPECT_NE(target.Items[4], &kept);
  EXPECT_EQ(target.Items[4]->Text, "kept");
  EXPECT_EQ(borrowed.Items.Count(), 1);
}
