/*
 * Checks that the static Prefs calls go to whichever store is installed, that a new store doesn't
 * take over the old one's values, and that replacing a database store commits its writes.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempFolder.h"

namespace {

using engine::Prefs;

TEST(Prefs, ReplacingTheStoreCommitsTheOldOneAndNullRestoresAnEmptyMemoryStore) {
    // The installed store is shared by the whole process, so the test first replaces whatever was
    // there.
    Prefs::Install(nullptr);
    Prefs::SetInt("before", 1);
    EXPECT_EQ(Prefs::GetInt("before"), 1);

    prefs_test::TempFolder folder;
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(folder / "prefs.db", error);
    ASSERT_TRUE(store) << error;
    Prefs::Install(std::move(store));
    EXPECT_FALSE(Prefs::HasKey("before"));
    Prefs::SetString("Save_GoodsData", "{}");
    Prefs::SetFloat("volume", 0.5f);
    Prefs::DeleteKey("volume");

    // Never flushed: closing the database store commits it.
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::HasKey("Save_GoodsData"));
    // Opening the file directly shows what was committed, independent of what Prefs now holds.
    auto reopened = engine::SqlitePreferenceStore::Open(folder / "prefs.db", error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->GetString("Save_GoodsData"), "{}");
    EXPECT_FALSE(reopened->HasKey("volume"));
}

}  // namespace
