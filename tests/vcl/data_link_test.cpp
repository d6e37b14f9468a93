// The data layer: what a data set tells the links of its sources, in which order, and that a link
// or source that goes is never called again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/data_link.h"
#include "vexo/vcl/mem_data_set.h"

namespace vexo::vcl {
namespace {

// Writes each call in order; the base routes of DataSetChanged and DataSetScrolled stay in place,
// so they show up as the calls they make.
class TRecordingLink : public TDataLink {
 public:
  std::vector<std::string> Calls;
  // Runs after the call is logged, so a test can act in the middle of a notification; left empty,
  // it does nothing.
  std::function<void()> OnRecordChanged;

 protected:
  void ActiveChanged() override { Calls.push_back("active " + std::to_string(Active())); }
  void DataSetChanged() override {
    // Logged before the base call, because the base route calls RecordChanged with no field: the
    // log reads "changed", then "record".
    Calls.push_back("changed");
    TDataLink::DataSetChanged();
  }
  void DataSetScrolled(int32_t Distance) override {
    // The base route goes on to DataSetChanged, so one move forward leaves three entries:
    // "scrolled 1", "changed", "record".
    Calls.push_back("scrolled " + std::to_string(Distance));
    TDataLink::DataSetScrolled(Distance);
  }
  void RecordChanged(TField* Field) override {
    // A null field stands for the whole record and is logged as a bare "record"; an edit of one
    // field is logged with its name, as in "record Count".
    Calls.push_back(Field ? "record " + rtl::UTF8Encode(Field->FieldName()) : std::string("record"));
    if (OnRecordChanged) OnRecordChanged();
  }
};

class DataLinkTest : public ::testing::Test {
 protected:
  DataLinkTest() {
    data.AddField(u"Name", ftString);
    data.AddField(u"Count", ftInteger);
    data.AddField(u"Photo", ftGraphic);
    // Values go to the fields in the order these were added, and a short list leaves the rest
    // null: Ann has no Photo, Cy neither Count nor Photo.
    data.AppendRecord({u"Ann", 1});
    data.AppendRecord({u"Bob", 2, rtl::TBytes{1, 2, 3}});
    data.AppendRecord({u"Cy"});
    source.SetDataSet(&data);
    link.SetDataSource(&source);
  }
  // Hands over the log and leaves it empty, so each expectation covers just the calls since the
  // last Take.
  std::vector<std::string> Take() { return std::exchange(link.Calls, {}); }

  // Members go in reverse order: the link first, then the source, then the data set, so each goes
  // before the one it refers to.
  TMemDataSet data{nullptr};
  TDataSource source{nullptr};
  TRecordingLink link;
};

using Calls = std::vector<std::string>;

TEST_F(DataLinkTest, OpenMovesEditsAndCloseReachTheLinkInOrder) {
  EXPECT_TRUE(Take().empty()) << "binding to a closed data set changes nothing";
  data.Open();
  EXPECT_EQ(Take(), (Calls{"active 1", "changed", "record"}));
  EXPECT_TRUE(data.Bof());
  EXPECT_EQ(data.RecNo(), 1);

  data.Next();
  data.Next();
  EXPECT_EQ(Take(), (Calls{"scrolled 1", "changed", "record", "scrolled 1", "changed", "record"}));
  // Two moves from record 1 reach record 3, the last one, yet Eof stays false until a Next finds
  // nowhere to go.
  EXPECT_FALSE(data.Eof());
  // This Next stays on record 3 and tells the link nothing; a call from it would show up in the
  // Take after First.
  data.Next();
  EXPECT_TRUE(data.Eof()) << "no record after the last";
  EXPECT_EQ(data.RecNo(), 3);
  data.First();
  // The distance is the new record number less the old one: 1 - 3 = -2.
  EXPECT_EQ(Take(), (Calls{"scrolled -2", "changed", "record"}));
  data.Prior();
  EXPECT_TRUE(data.Bof());
  EXPECT_TRUE(Take().empty()) << "no move, no call";

  // Setting a value names the field to the link, with no "changed" before it, since the record
  // stays the same.
  data.FieldByName(u"Count").SetValue(rtl::Variant(7));
  EXPECT_EQ(Take(), Calls{"record Count"});
  EXPECT_EQ(data.FieldByName(u"count").AsString(), u"7");

  data.Close();
  EXPECT_EQ(Take(), (Calls{"active 0", "changed", "record"}));
  EXPECT_EQ(data.RecNo(), 0);
  EXPECT_TRUE(data.FieldByName(u"Name").IsNull()) << "no current record while closed";
}

TEST_F(DataLinkTest, ADisabledSourceLeavesItsLinksInactiveAndSilent) {
  source.SetEnabled(false);
  data.Open();
  // The data set moves to record 2 unheard. Enabling the source then reports the opening sequence,
  // without a "scrolled" for the missed move.
  data.Next();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(link.Active());
  source.SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"active 1", "changed", "record"}));
}

TEST_F(DataLinkTest, FieldsReadTheCurrentRecordByNameIgnoringCase) {
  data.Open();
  data.Next();
  EXPECT_EQ(data.FindField(u"NAME"), &data.FieldByName(u"name"));
  EXPECT_EQ(data.FindField(u"Missing"), nullptr);
  try {
    data.FieldByName(u"Missing");
    FAIL() << "no exception";
  } catch (const rtl::Exception& E) {
    EXPECT_EQ(E.Message(), u"Field 'Missing' not found");
  }
  // The reference is kept across the Next below: a field reads whichever record is current when
  // asked, so the same object gives Bob's bytes and then Cy's null.
  const TField& photo = data.FieldByName(u"Photo");
  EXPECT_TRUE(photo.IsBlob());
  EXPECT_FALSE(data.FieldByName(u"Count").IsBlob());
  EXPECT_EQ(photo.AsBytes(), (rtl::TBytes{1, 2, 3}));
  data.Next();
  EXPECT_TRUE(photo.IsNull()) << "a value not given is null";
  EXPECT_THROW(data.FieldByName(u"Count").SetValue(rtl::TBytes{1}), rtl::Exception);
  EXPECT_THROW(data.AddField(u"Late", ftString), rtl::Exception) << "the layout is fixed while open";
}

TEST(MemDataSetTest, MemoFieldsReadTheirBytesAsText) {
  TMemDataSet data(nullptr);
  data.AddField(u"Memo", ftMemo);
  data.AddField(u"Wide", ftWideMemo);
  data.AddField(u"Plain", ftMemo);
  // The first value is UTF-8, where C3 A9 is one character, and the second is UTF-16 with the low
  // byte first: 3B 04 is U+043B. The third is given as text and comes back unchanged.
  data.AppendRecord({rtl::TBytes{0x61, 0xC3, 0xA9}, rtl::TBytes{0x3B, 0x04, 0x62, 0x00}, u"text"});
  data.Open();
  EXPECT_EQ(data.FieldByName(u"Memo").AsString(), u"a\u00e9");
  EXPECT_EQ(data.FieldByName(u"Wide").AsString(), u"\u043bb");
  EXPECT_EQ(data.FieldByName(u"Plain").AsString(), u"text");
  // Four values do not fit a layout of three fields.
  EXPECT_THROW(data.AppendRecord({1, 2, 3, 4}), rtl::Exception);
}

// Under ASan these catch a call reaching a freed link or source.
TEST_F(DataLinkTest, ALinkOrSourceThatGoesHearsNothingMore) {
  data.Open();
  Take();
  {
    TRecordingLink second;
    // The data set is already open, so binding alone brings the new link the same calls that
    // opening would.
    second.SetDataSource(&source);
    EXPECT_EQ(second.Calls, (Calls{"active 1", "changed", "record"}));
  }
  data.Next();
  EXPECT_EQ(Take(), (Calls{"scrolled 1", "changed", "record"})) << "the freed link is off the list";

  // A link whose handler frees the next link and its own source while a move is told.
  auto doomedSource = std::make_unique<TDataSource>(nullptr);
  doomedSource->SetDataSet(&data);
  auto first = std::make_unique<TRecordingLink>();
  auto second = std::make_unique<TRecordingLink>();
  first->SetDataSource(doomedSource.get());
  second->SetDataSource(doomedSource.get());
  bool freed = false;
  first->OnRecordChanged = [&] {
    // The flag is set before anything is freed, so a nested call of this handler, should freeing
    // the source bring one, returns at once.
    if (std::exchange(freed, true)) return;
    // This link is next on the list being walked, so the walk must not rely on a pointer to it
    // taken before this handler ran.
    second.reset();
    doomedSource.reset();
  };
  first->Calls.clear();
  data.Next();
  EXPECT_EQ(doomedSource, nullptr);
  EXPECT_EQ(first->DataSource(), nullptr) << "the source let its remaining link go";
  EXPECT_EQ(Take(), (Calls{"scrolled 1", "changed", "record"})) << "the other source's link is still told";
}

TEST_F(DataLinkTest, ADataSetThatGoesClosesItsLinksFirst) {
  auto owned = std::make_unique<TMemDataSet>(nullptr);
  owned->AddField(u"Name", ftString);
  owned->AppendRecord({u"Ann"});
  owned->Open();
  // The source leaves the closed fixture data set for an open one, which activates the link; the
  // Take below drops those calls.
  source.SetDataSet(owned.get());
  Take();
  // Called while the data set is being destroyed; by then the link must no longer lead to it.
  link.OnRecordChanged = [this] {
    EXPECT_EQ(link.DataSet(), nullptr) << "nothing reaches the data set going";
  };
  owned.reset();
  EXPECT_EQ(Take(), (Calls{"active 0", "changed", "record"}));
  EXPECT_EQ(source.DataSet(), nullptr);
}

TEST_F(DataLinkTest, AFixedLinkKeepsItsSource) {
  link.SetDataSourceFixed(true);
  // The refusal comes as an exception and leaves the binding as it was, even for a null source.
  EXPECT_THROW(link.SetDataSource(nullptr), rtl::Exception);
  EXPECT_EQ(link.DataSource(), &source);
}

}  // namespace
}  // namespace vexo::vcl
