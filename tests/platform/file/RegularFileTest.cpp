// Outside files are read only when they are regular files; otherwise the problem says what the
// path really is.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/file/RegularFile.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

namespace wr::test {
namespace {

namespace fs = std::filesystem;

// Files for each test go into a temporary folder, so a path built with at() can't meet a file left
// by another test.
class RegularFiles : public ::testing::Test {
protected:
    TempDir dir;
    fs::path at(const char* name) const { return dir.path() / name; }
};

TEST_F(RegularFiles, AreReadWhole) {
    // The file holds 200000 + 3 = 200003 bytes, so a read that stopped after its first chunk would
    // fail the size check, and one that lost the tail would fail the check at offset 200000.
    std::ofstream(at("a.json"), std::ios::binary) << std::string(200000, 'x') << "end";
    const FileText read = RegularFile::read(at("a.json"));
    EXPECT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.text.size(), 200003u);
    EXPECT_EQ(read.text.substr(200000), "end");
    // An empty string is how problem() says that the path can be read.
    EXPECT_EQ(RegularFile::problem(at("a.json")), "");
}

TEST_F(RegularFiles, EverythingElseIsNamedForWhatItIs) {
    fs::create_directory(at("dir"));
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    // A link that points to itself; following it never arrives at a file.
    fs::create_symlink(at("loop"), at("loop"));
    // The target "gone" is never created, so the link exists while the file behind it doesn't.
    fs::create_symlink(at("gone"), at("dangling"));
    std::ofstream(at("file")) << "x";
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = at("sock").string();
    // Must come before the copy, which writes sockPath.size() bytes into a short fixed array.
    // Strictly less also leaves room for the closing zero that addr{} already put there.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    sockPath.copy(addr.sun_path, sockPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    const std::pair<fs::path, const char*> cases[] = {
        {at("missing"), "not found"},
        {at("dir"), "is a directory, not a file"},
        {at("fifo"), "is a FIFO (named pipe), not a file"},
        {at("sock"), "is a socket, not a file"},
        {"/dev/null", "is a device, not a file"},
        {at("loop"), "is a symlink loop"},
        {at("dangling"), "is a link to a missing file"},
        {at("file") / "inside", "not found (a part of its path is a file, not a folder)"},
    };
    // Both entry points must give the same words, so a caller may ask first or just read.
    for (const auto& [path, problem] : cases) {
        EXPECT_EQ(RegularFile::read(path).problem, problem) << path;
        EXPECT_EQ(RegularFile::problem(path), problem) << path;
        EXPECT_TRUE(RegularFile::read(path).text.empty()) << path;
    }
    close(sock);
}

TEST_F(RegularFiles, ATooLargeFileIsRefusedUnread) {
    std::ofstream(at("big")) << std::string(1000, 'x');
    // The limit is one byte below the size, so this is the smallest excess that can be refused.
    const FileText read = RegularFile::read(at("big"), 999);
    EXPECT_EQ(read.problem, "is too large (1000 bytes; at most 999)");
    EXPECT_TRUE(read.text.empty());
}

TEST_F(RegularFiles, AFileTheUserMayNotReadIsSaidToBeOne) {
    std::ofstream(at("secret")) << "x";
    handToUnprivileged(dir.path());
    fs::permissions(at("secret"), fs::perms::none);
    // The read runs as another user because root passes file permission checks and would get the
    // text.
    EXPECT_EQ(asUnprivileged([&] { return RegularFile::read(at("secret")).problem; }),
              "may not be read (permission denied)");
}

} // namespace
} // namespace wr::test
