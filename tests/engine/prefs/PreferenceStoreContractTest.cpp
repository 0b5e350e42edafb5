// The behaviour both stores promise, checked before and after the store is closed and reopened.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempFolder.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceValue;

enum class StoreKind { Memory, Sqlite };

// Runs the same checks against both kinds of store. Tests reach the store through Store() and call
// Reopen() where the values should have to survive on disk; for the memory store that call changes
// nothing.
class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Memory) {
            store_ = std::make_unique<engine::MemoryPreferenceStore>();
        } else {
            // No store exists yet at this point, so Reopen() skips the flush and just opens a new
            // database.
            Reopen();
        }
    }

    PreferenceStore& Store() { return *store_; }

    // A memory store has nothing to reopen; a database store is flushed, closed and opened again.
    void Reopen() {
        if (GetParam() == StoreKind::Memory) return;
        if (store_) {
            ASSERT_TRUE(store_->Flush());
        }
        // The old store is closed before the file is opened again, so the new one can know only
        // what reached the database.
        store_.reset();
        std::string error;
        store_ = engine::SqlitePreferenceStore::Open(folder_ / "prefs.db", error);
        ASSERT_TRUE(store_) << error;
    }

    // Reading `key` as each kind gives the stored value for its own kind and the default for the others.
    void ExpectHolds(const std::string& key, const std::optional<PreferenceValue>& expected) {
        SCOPED_TRACE("key \"" + key + "\"");
        // No test stores these three defaults, so getting one back shows that the key was missing
        // or held another kind.
        constexpr int kIntDefault = -12345;
        constexpr float kFloatDefault = -0.5f;
        const std::string kStringDefault = "<default>";
        EXPECT_EQ(Store().HasKey(key), expected.has_value());
        // Null stands for a missing key, for which the expected result of each getter is its
        // default.
        const PreferenceValue* value = expected ? &*expected : nullptr;
        EXPECT_EQ(Store().GetInt(key, kIntDefault), engine::PreferenceValueOr(value, kIntDefault));
        EXPECT_EQ(Store().GetString(key, kStringDefault), engine::PreferenceValueOr(value, kStringDefault));
        const float wantFloat = engine::PreferenceValueOr(value, kFloatDefault);
        const float gotFloat = Store().GetFloat(key, kFloatDefault);
        // NaN compares unequal to itself, so it needs its own check.
        if (std::isnan(wantFloat)) {
            EXPECT_TRUE(std::isnan(gotFloat)) << gotFloat;
        } else {
            EXPECT_EQ(gotFloat, wantFloat);
        }
    }

  private:
    prefs_test::TempFolder folder_;
    // Declared after the folder and so destroyed before it, which closes the database while the
    // folder object still exists.
    std::unique_ptr<PreferenceStore> store_;
};

// The keys cover number limits, infinity and NaN, empty and very long text, the empty key, and
// changes of kind. For example, "text_number" holds the text "12", so GetInt must give the default
// and not 12.
TEST_P(PreferenceStoreContract, KeepsEachValueWithItsKindAcrossReopen) {
    const std::string big(1 << 20, 'x');
    // The explicit length keeps the zero byte and the "b" after it; without it the string would
    // end at "a".
    const std::string binary("a\0b", 3);
    const std::vector<std::pair<std::string, std::optional<PreferenceValue>>> expected = {
        {"int", 7},
        {"int_min", INT_MIN},
        {"int_max", INT_MAX},
        {"float", 0.25f},
        {"float_inf", -std::numeric_limits<float>::infinity()},
        {"float_nan", std::numeric_limits<float>::quiet_NaN()},
        {"text_number", std::string("12")},
        {"text_empty", std::string()},
        {"text_binary", binary},
        {"text_utf8", std::string("한국어 ✓")},
        {"text_big", big},
        {"", 9},
        {"retyped", std::string("three")},
        {"deleted", std::nullopt},
        {"deleted_then_set", 2.0f},
        {"never_set", std::nullopt},
    };
    // This reference is valid only until Reopen(), which replaces the database store, so the
    // checks after that go through Store().
    PreferenceStore& s = Store();
    s.SetInt("int", 7);
    s.SetInt("int_min", INT_MIN);
    s.SetInt("int_max", INT_MAX);
    s.SetFloat("float", 0.25f);
    s.SetFloat("float_inf", -std::numeric_limits<float>::infinity());
    s.SetFloat("float_nan", std::numeric_limits<float>::quiet_NaN());
    s.SetString("text_number", "12");
    s.SetString("text_empty", "");
    s.SetString("text_binary", binary);
    s.SetString("text_utf8", "한국어 ✓");
    s.SetString("text_big", big);
    s.SetInt("", 9);
    s.SetInt("retyped", 3);
    // The later write wins together with its kind: reading "retyped" as an int must now give the
    // default, not 3.
    s.SetString("retyped", "three");
    s.SetInt("deleted", 1);
    s.DeleteKey("deleted");
    // Deleting a key that was never set must do no harm to the write that follows it.
    s.DeleteKey("deleted_then_set");
    s.SetFloat("deleted_then_set", 2.0f);

    // The first pass reads values that haven't been flushed by the test, the second reads them
    // back from the reopened database.
    for (const auto& [key, value] : expected) ExpectHolds(key, value);
    Reopen();
    for (const auto& [key, value] : expected) ExpectHolds(key, value);
}

// Here the values are committed before they are deleted or replaced, so the changes have to reach
// existing rows. In the previous test the deletes and replacements came before the first flush.
TEST_P(PreferenceStoreContract, DeletesAndReplacesCommittedValues) {
    Store().SetInt("gone", 1);
    Store().SetString("changed", "old");
    Reopen();
    Store().DeleteKey("gone");
    Store().SetFloat("changed", 1.5f);
    ExpectHolds("gone", std::nullopt);
    ExpectHolds("changed", 1.5f);
    Reopen();
    ExpectHolds("gone", std::nullopt);
    ExpectHolds("changed", 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract,
                         testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const testing::TestParamInfo<StoreKind>& param) {
                             return param.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
