#include "FileAtomic.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace
{
// Files in the folder other than "." and "..".
int entries(const TempFolder& folder)
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.folder()))
    {
        (void)entry;
        ++n;
    }
    return n;
}
} // namespace

TEST(FileAtomic, CloseReplacesTheTargetWholly)
{
    TempFolder dir;
    std::string target = dir / "data.bin";
    TempFolder::write(target, "old contents");

    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("new", f);
    EXPECT_EQ(TempFolder::read(target), "old contents"); // untouched until closed
    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(TempFolder::read(target), "new");
    EXPECT_EQ(entries(dir), 1); // no temporary file left behind
}

TEST(FileAtomic, ReplacementKeepsTheTargetsModeAndNewFilesAreReadable)
{
    TempFolder dir;
    std::string kept = dir / "kept.bin";
    TempFolder::write(kept, "old");
    chmod(kept.c_str(), 0640);
    FILE* f = fopenAtomic(kept.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fcloseAtomic(f), 0);
    struct stat info;
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    std::string fresh = dir / "fresh.png";
    f = fopenAtomic(fresh.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fcloseAtomic(f), 0);
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileAtomic, AbandonKeepsTheOldFile)
{
    TempFolder dir;
    std::string target = dir / "data.bin";
    TempFolder::write(target, "old contents");

    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("half written", f);
    fabandonAtomic(f);
    EXPECT_EQ(TempFolder::read(target), "old contents");
    EXPECT_EQ(entries(dir), 1);
}

TEST(FileAtomic, OpenFailsInAMissingFolder) { EXPECT_EQ(fopenAtomic("/nonexistent-folder/x.bin", "wb"), nullptr); }

TEST(FileAtomic, FailedRenameRemovesTheTemporaryFile)
{
    TempFolder dir;
    std::string target = dir / "sub";
    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // A non-empty folder in the target's place makes the rename fail.
    std::system(("mkdir -p " + target + "/inner").c_str());
    fputs("data", f);
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_EQ(entries(dir), 1);
}

// Left by writes cut short: removed, but never a temporary file still being written.
TEST(FileAtomic, LeftoversOfAFileAreRemovedButNotOneStillOpen)
{
    TempFolder dir;
    std::string target = dir / "data.bin";
    TempFolder::write(target, "old");
    TempFolder::write(dir / "data.bin.tmpAb12Cd", "cut short");
    TempFolder::write(dir / "data.bin.tmp0a9Qx1", "cut short");
    TempFolder::write(dir / "data.bin.tmpAb1", "not one of ours");
    TempFolder::write(dir / "other.bin.tmpAb12Cd", "another file's");
    FILE* open = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(open, nullptr);
    fputs("new", open);

    EXPECT_EQ(fremoveAtomicLeftovers(target.c_str()), 2);
    EXPECT_EQ(entries(dir), 4); // the target, the open one and the two not ours
    EXPECT_EQ(fcloseAtomic(open), 0);
    EXPECT_EQ(TempFolder::read(target), "new");
    EXPECT_EQ(fremoveAtomicLeftovers(target.c_str()), 0);
    EXPECT_EQ(entries(dir), 3);
}

// A file written by someone else (a sound recorder) replaces its target whole, or not at
// all: a failure keeps the old target and takes the written file away.
TEST(FileAtomic, AWrittenFileReplacesItsTargetOrGoesAway)
{
    {
        TempFolder dir;
        const std::string target = dir / "advert.wav", written = dir / "advert.wav.tmpAb12Cd";
        TempFolder::write(target, "old");
        TempFolder::write(written, "new");
        EXPECT_EQ(freplaceAtomic(written.c_str(), target.c_str()), 0);
        EXPECT_EQ(TempFolder::read(target), "new");
        EXPECT_EQ(entries(dir), 1);
    }
    {
        TempFolder dir;
        const std::string target = dir / "advert.wav";
        TempFolder::write(target, "old");
        EXPECT_EQ(freplaceAtomic((dir / "never-written").c_str(), target.c_str()), EOF);
        EXPECT_EQ(TempFolder::read(target), "old");
        EXPECT_EQ(entries(dir), 1);
    }
    {
        TempFolder dir;
        // A non-empty folder in the target's place makes the rename fail.
        const std::string target = dir / "sub", written = dir / "sub.tmpAb12Cd";
        std::filesystem::create_directories(target + "/inner");
        TempFolder::write(written, "new");
        EXPECT_EQ(freplaceAtomic(written.c_str(), target.c_str()), EOF);
        EXPECT_TRUE(std::filesystem::is_directory(target + "/inner"));
        EXPECT_EQ(entries(dir), 1) << "the written file is removed";
    }
    EXPECT_EQ(freplaceAtomic(nullptr, "x"), EOF);
}
