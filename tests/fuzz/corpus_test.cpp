// Every session in the fuzzing corpus, the seeds and any input a fuzzer has
// found at fault (which joins the corpus once mended), replayed with the
// fuzzer's own checks on every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/session_check.hpp"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EverySessionHoldsTheInvariants) {
    const fs::path dir = fs::path(VELNOR_FUZZ_DIR) / "corpus";
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream f(entry.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        EXPECT_EQ(velnor::check_session(s.str()), "") << entry.path();
        ++replayed;
    }
    EXPECT_GT(replayed, 10);
}

} // namespace
