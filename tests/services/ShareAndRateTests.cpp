/*
 * Checks that a store link carries the package name unchanged, and that an unfit name gives an
 * empty string instead of a link.
 */
#include "services/ShareAndRate.h"

#include <gtest/gtest.h>

TEST(ShareAndRateTest, StorePageNamesThePackageAsItsId) {
    EXPECT_EQ(ShareAndRate::AppPageLink("com.morva.skyrope"),
              "https://play.google.com/store/apps/details?id=com.morva.skyrope");
}

TEST(ShareAndRateTest, NameThatWouldChangeTheLinkIsRefused) {
    for (const char* name : {"", "com.morva&x=1", "com/../evil", "com morva", "a?b"}) {
        EXPECT_EQ(ShareAndRate::AppPageLink(name), "") << name;
    }
}
