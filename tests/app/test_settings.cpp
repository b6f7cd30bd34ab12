/*
 * Checks the settings store: names that ignore case, values that survive writing and reopening the
 * file, defaults for values of the wrong type, and the conversion of dates to days since 30
 * December 1899.
 */
#include "base/settingsstore.h"
#include "qtprinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kx;

class SettingsStoreTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath("settings.ini"); }
    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, NamesIgnoreCaseAndSurviveReopening)
{
    {
        SettingsStore store(path());
        store.writeInt("WindowWidth", 800);
        store.writeInt("windowwidth", 900); // same value, other spelling
        store.writeBool("Matchcode", true);
        store.writeString("LastID1", "DSBC-32, x/y \\ z");
        // A date is a day count with the time of day as a fraction: .25 is six in the morning.
        store.writeDate("LastUpdateChecked", 45000.25);
        ASSERT_TRUE(store.sync());
    }
    SettingsStore store(path());
    EXPECT_EQ(store.readInt("WINDOWWIDTH", 1), 900);
    EXPECT_TRUE(store.readBool("matchCode", false));
    EXPECT_EQ(store.readString("lastid1"), "DSBC-32, x/y \\ z");
    EXPECT_DOUBLE_EQ(store.readDate("LastUpdateChecked", 0), 45000.25);
    EXPECT_TRUE(store.contains("windowWIDTH"));
    store.remove("WindowWidth");
    EXPECT_EQ(store.readInt("WindowWidth", 720), 720);
}

TEST_F(SettingsStoreTest, WrongTypesReadAsDefaults)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by hand, bypassing the store, so that values that cannot be parsed end up in the
    // file.
    file.write("[General]\nWindowWidth=wide\nMatchcode=perhaps\nLiveIDSearch=0\nStayOnTopNew=true\nLastUpdateChecked=soon\n");
    file.close();
    SettingsStore store(path());
    EXPECT_EQ(store.readInt("WindowWidth", 720), 720);
    // "perhaps" is not a boolean and reads as the default, while "0" and "true" read as false and
    // true.
    EXPECT_TRUE(store.readBool("Matchcode", true));
    EXPECT_FALSE(store.readBool("LiveIDSearch", true));
    EXPECT_TRUE(store.readBool("StayOnTopNew", false));
    EXPECT_DOUBLE_EQ(store.readDate("LastUpdateChecked", 7), 7);
}

TEST(SettingsDates, DaysSinceEndOf1899)
{
    EXPECT_DOUBLE_EQ(SettingsStore::toDays(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // Two whole days after 30 December 1899, plus 18 of 24 hours (0.75), gives 2.75.
    EXPECT_DOUBLE_EQ(SettingsStore::toDays(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_EQ(SettingsStore::fromDays(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
}
