/*
 * Pins how TStringList edits, splits, sorts and searches its lines and when it reports changes.
 * The tests mix methods with assignable members such as Text, CommaText, Strings and Sorted, so
 * both routes must act on the same stored lines. GetCommaText often serves to compare a whole list
 * in one step.
 */
#include <gtest/gtest.h>

#include "foundation/vcl/util/strings.h"

using namespace vcl;

namespace {

TEST(StringList, EditingIndexingAndObjects)
{
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    list.Add("c");
    list.Insert(0, "a");
    TObject marker;
    // The object lives on the stack, so the list may hold its pointer but must not delete it.
    list.AddObject("d", &marker);
    EXPECT_EQ(list.Count, 4);
    EXPECT_EQ(list.Strings[0], "a");
    EXPECT_EQ(list.Objects[3], &marker);
    list.Strings[1] = "B";
    EXPECT_EQ(list.Get(1), "B");
    EXPECT_EQ(list.IndexOf("b"), 1); // case-insensitive
    EXPECT_EQ(list.IndexOf("zz"), -1);
    EXPECT_EQ(list.IndexOfObject(&marker), 3);
    list.Delete(0);
    EXPECT_EQ(list.GetCommaText(), "B,c,d");
    try {
        // Three items remain, so 3 is the first index past the end.
        list.Get(3);
        ADD_FAILURE();
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    EXPECT_THROW(list.Insert(5, "x"), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    list.Clear();
    EXPECT_EQ(list.Count, 0);
}

TEST(StringList, TextSplitsAtEveryLineBreakAndJoinsWithCrLf)
{
    TStringList list;
    list.Text = "one\r\ntwo\nthree\rfour";
    ASSERT_EQ(list.Count, 4);
    EXPECT_EQ(list.Strings[2], "three");
    EXPECT_EQ(list.Text, "one\r\ntwo\r\nthree\r\nfour\r\n");
    // A final break ends the last line without opening another, while two breaks in a row keep an
    // empty line between them.
    list.Text = "a\n\nb\n";
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.Strings[1], "");
    list.Text = "";
    EXPECT_EQ(list.Count, 0);
}

TEST(StringList, CommaTextQuotesWhatNeedsIt)
{
    struct Case {
        const char* in;
        std::vector<std::string> items;
        const char* out;
    };
    // Blanks separate like commas and a run of them counts once, but two commas enclose an empty
    // item and a trailing comma adds one. On output, items with blanks or quotes are quoted, inner
    // quotes are doubled, and an empty item becomes a bare pair of quotes.
    const Case cases[] = {
        { "a,b,c", { "a", "b", "c" }, "a,b,c" },
        { "a b  c", { "a", "b", "c" }, "a,b,c" },
        { "\"hello world\",x", { "hello world", "x" }, "\"hello world\",x" },
        { "\"say \"\"hi\"\"\"", { "say \"hi\"" }, "\"say \"\"hi\"\"\"" },
        { "a,,b", { "a", "", "b" }, "a,\"\",b" },
        { "a,", { "a", "" }, "a,\"\"" },
        { "", {}, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        TStringList list;
        list.CommaText = c.in;
        ASSERT_EQ(list.Count, int(c.items.size()));
        for (int i = 0; i < list.Count; ++i)
            EXPECT_EQ(list.Strings[i], c.items[std::size_t(i)]);
        EXPECT_EQ(list.GetCommaText(), c.out);
    }
}

TEST(StringList, SortedListsAndDuplicates)
{
    TStringList list;
    list.Add("pear");
    list.Add("Apple");
    list.Add("fig");
    // Turning Sorted on reorders the items already present, ignoring case.
    list.Sorted = true;
    EXPECT_EQ(list.GetCommaText(), "Apple,fig,pear");
    EXPECT_EQ(list.Add("banana"), 1);
    EXPECT_EQ(list.Add("BANANA"), 1); // dupIgnore: not added
    EXPECT_EQ(list.Count, 4);
    int at = -1;
    EXPECT_TRUE(list.Find("FIG", at));
    EXPECT_EQ(at, 2);
    // A failed search still sets the insertion point: grape belongs between fig at 2 and pear, so
    // 3.
    EXPECT_FALSE(list.Find("grape", at));
    EXPECT_EQ(at, 3);
    // Order decides the position in a sorted list, so an explicit one is refused.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    list.Duplicates = dupError;
    EXPECT_THROW(list.Add("pear"), EStringListError);
    list.Duplicates = dupAccept;
    list.Add("pear");
    EXPECT_EQ(list.Count, 5);
}

TEST(StringList, ChangeEventsFireOnceAroundUpdates)
{
    TStringList list;
    std::vector<std::string> log;
    list.OnChanging = [&](TObject*) { log.push_back("changing"); };
    list.OnChange = [&](TObject*) { log.push_back("change"); };
    list.Add("a");
    EXPECT_EQ(log, (std::vector<std::string> { "changing", "change" }));
    log.clear();
    // Updates nest: the outermost BeginUpdate fires OnChanging and only the matching last
    // EndUpdate fires OnChange.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("b");
    list.Add("c");
    list.EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string> { "changing" }));
    list.EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string> { "changing", "change" }));
    log.clear();
    TStringList other { "x", "y" };
    list.Assign(&other);
    // Assign clears and refills the list, yet reports it as one change.
    EXPECT_EQ(log, (std::vector<std::string> { "changing", "change" }));
    EXPECT_EQ(list.GetCommaText(), "x,y");
}

TEST(StringList, NameValuePairs)
{
    TStringList env;
    env.Text = "PATH=/bin\nHOME=/root\nEMPTY=";
    // Names match without regard to case, and a missing name gives an empty string instead of
    // raising.
    EXPECT_EQ(env.GetValue("home"), "/root");
    EXPECT_EQ(env.GetValue("missing"), "");
    EXPECT_EQ(env.GetName(0), "PATH");
    env.SetValue("HOME", "/home/x");
    EXPECT_EQ(env.Strings[1], "HOME=/home/x");
    env.SetValue("NEW", "1");
    EXPECT_EQ(env.Count, 4);
    // Setting an empty value removes the whole line.
    env.SetValue("PATH", "");
    EXPECT_EQ(env.IndexOfName("PATH"), -1);
}

} // namespace
