// A command starts without loading what it may never use: no window library (that is the
// window program's), no downloading or serving library (opened on first use).
#include <gtest/gtest.h>

#include <string>

#include "support/run_sniper.h"

namespace {

TEST(ProgramStart, LoadsNoWindowDownloadOrServerLibrary) {
  const std::string libraries = sniper::testing::runShell("ldd '" + std::string(SNIPER_SNIPER_EXE) + "'").output;
  ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  for (const char* late : {"libSDL2", "libepoxy", "libGL", "libEGL", "libimgui", "libX11", "libcurl", "libssl",
                           "libcrypto", "libcpp-httplib", "libgnutls", "libkrb5"})
    EXPECT_EQ(libraries.find(late), std::string::npos) << late << " in\n" << libraries;
}

}  // namespace
