// Hostile pictures and tables through the tool and the editor's own commands, in a child
// process held to 512 MB of address space as a small machine would be.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/dib.h"
#include "common/module_file.h"
#include "common/module_pair.h"
#include "platform/file_io.h"
#include "tools/brx/tool.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRX_NO_ADDRESS_LIMIT 1  // the sanitizer's shadow memory needs terabytes of addresses
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRX_NO_ADDRESS_LIMIT 1
#endif
#endif

namespace brx::tool {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string text;  // what the command wrote, both streams
};

// Runs the tool in a child under a 512 MB address limit; a child that dies says so.
Outcome runLimited(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
#ifndef BRX_NO_ADDRESS_LIMIT
    const rlimit limit{512ul << 20, 512ul << 20};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    std::ostringstream out, err;
    const int status = runTool(args, out, err);
    const std::string text = out.str() + err.str();
    if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(99);
    ::_exit(status);
  }
  ::close(pipeFds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) outcome.text.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  return outcome;
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  putBig32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, crc(out.data() + start, out.size() - start));
}

// A PNG's signature and header (libpng checks the header's checksum).
std::vector<uint8_t> pngHead(uint32_t width, uint32_t height, uint8_t depth, uint8_t type) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  putBig32(ihdr, width);
  putBig32(ihdr, height);
  ihdr.insert(ihdr.end(), {depth, type, 0, 0, 0});
  putChunk(out, "IHDR", ihdr);
  return out;
}

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brx_hostile_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    module_ = path("M.kzf");
    ASSERT_EQ(run({"module", "new", module_, "--columns", "10", "--rows", "10"}).status, 0);
    CDib sheet;
    ASSERT_TRUE(sheet.load(graphicsPathFor(module_)).ok);
    width_ = static_cast<uint32_t>(sheet.width());
    height_ = static_cast<uint32_t>(sheet.height());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.status = runTool(args, out, err);
    o.text = out.str() + err.str();
    return o;
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) { ASSERT_TRUE(replaceFile(path(name), bytes)); }
  void putText(const std::string& name, const std::string& text) {
    put(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // The picture through `brx sheet import` and through the editor's File / Import Sheet
  // Picture: both refuse it with `expected` in what they say, within the limit.
  void expectRefused(const std::string& picture, const std::string& expected, std::string editorSays = {}) {
    if (editorSays.empty()) editorSays = expected;
    const Outcome tool = runLimited({"sheet", "import", path(picture), "--module", module_, "--out", path("New.KZG")});
    EXPECT_EQ(tool.status, 1) << picture << ": " << tool.text;
    EXPECT_NE(tool.text.find(expected), std::string::npos) << picture << ": " << tool.text;
    EXPECT_FALSE(fs::exists(path("New.KZG")));
    putText("import.brx", "file " + path(picture) + "\nanswer ok\nmenu 32904\n");
    const Outcome editor = runLimited({"edit", path("import.brx"), "--module", module_, "--home", path("home")});
    EXPECT_EQ(editor.status, 0) << picture << ": " << editor.text;
    const size_t box = editor.text.find("message box \"WARNING\"");
    ASSERT_NE(box, std::string::npos) << picture << ": " << editor.text;
    EXPECT_NE(editor.text.substr(box, editor.text.find('\n', box) - box).find(editorSays), std::string::npos)
        << picture << ": " << editor.text;
  }

  fs::path dir_;
  std::string module_;
  uint32_t width_ = 0, height_ = 0;
};

// A picture file far larger than any picture of the sheet's size is not read whole.
TEST_F(HostileFilesTest, AHugePictureFileIsRefusedUnread) {
  std::vector<uint8_t> png = pngHead(width_, height_, 8, 2);
  put("huge.png", png);
  fs::resize_file(path("huge.png"), uint64_t{3} << 30);
  expectRefused("huge.png", "the file is larger than any picture of the sheet's size", "Could not open file!");
}

// A 44-byte PNG whose text or palette chunk declares 2 GB, at the sheet's own size so that
// the chunk, not the size, is what the reader meets.
TEST_F(HostileFilesTest, AChunkDeclaringGigabytesIsRefusedSmall) {
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT"}) {
    std::vector<uint8_t> png = pngHead(width_, height_, 8, 2);
    putBig32(png, 0x7ffffff0u);
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), {'a', 'b', 'c'});
    ASSERT_EQ(png.size(), 44u);
    put("chunk.png", png);
    expectRefused("chunk.png", "declares more bytes than the file holds");
  }
}

// 8192 x 4096 pixels in 4 KB: refused by its header's size before a pixel is decoded.
TEST_F(HostileFilesTest, ALargePictureIsRefusedByItsHeader) {
  std::vector<uint8_t> png = pngHead(8192, 4096, 1, 0);
  // One stored row of zeros is enough: the reader must not get that far.
  putChunk(png, "IDAT", {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01});
  putChunk(png, "IEND", {});
  put("large.png", png);
  expectRefused("large.png", "8192 x 4096");
}

// Tables the import cannot read whole: exit 1, the reason with its line, nothing written.
TEST_F(HostileFilesTest, BadUnitTablesAreRefusedWithTheirLine) {
  std::mt19937 random(7);
  std::vector<uint8_t> noise(1 << 20);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  const std::string tenFields = "Inf,Inf2,001,1,2,3,4,5,6,N\r\n";
  const struct {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string said;
  } cases[] = {
      {"empty.txt", {}, "the unit table is empty"},
      {"noise.txt", noise, "the unit table is not text: line "},
      {"short.txt", std::vector<uint8_t>(tenFields.begin(), tenFields.end()),
       "line 1 of the unit table has 10 fields; a unit's line has 44"},
  };
  for (const auto& c : cases) {
    put(c.name, c.bytes);
    const Outcome o = run({"units", "import", module_, path(c.name), "--out", path("New.kzf")});
    EXPECT_EQ(o.status, 1) << c.name << ": " << o.text;
    EXPECT_NE(o.text.find(c.said), std::string::npos) << c.name << ": " << o.text;
    EXPECT_FALSE(fs::exists(path("New.kzf"))) << c.name;
  }
}

// The new module and its sheet replace an existing pair together or not at all.
TEST_F(HostileFilesTest, UnitsImportOverAPairKeepsItWhole) {
  ASSERT_EQ(run({"units", "export", module_, path("t.txt")}).status, 0);
  ASSERT_EQ(run({"module", "new", path("Old.kzf"), "--columns", "12", "--rows", "12"}).status, 0);
  const auto oldModule = readFile(path("Old.kzf")), oldSheet = readFile(path("Old.KZG"));
  pair_faults::setHook([](pair_faults::Step s) { return s == pair_faults::Step::RenameSheet; });
  const Outcome failed = run({"units", "import", module_, path("t.txt"), "--out", path("Old.kzf")});
  pair_faults::setHook({});
  EXPECT_EQ(failed.status, 1) << failed.text;
  EXPECT_NE(failed.text.find("Old.KZG"), std::string::npos) << failed.text;
  EXPECT_EQ(readFile(path("Old.kzf")), oldModule);
  EXPECT_EQ(readFile(path("Old.KZG")), oldSheet);
  EXPECT_EQ(run({"units", "import", module_, path("t.txt"), "--out", path("Old.kzf")}).status, 0);
  EXPECT_EQ(readFile(path("Old.KZG")), readFile(graphicsPathFor(module_)));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().string().find(".brx-"), std::string::npos) << e.path();
}

// The hex-name report goes to standard output for "-"; a failed write names the file and
// the system's reason.
TEST_F(HostileFilesTest, HexesReportToStandardOutputAndFailuresSayWhy) {
  ASSERT_EQ(run({"hexes", "report", module_, path("r.txt")}).status, 0);
  const auto file = readFile(path("r.txt"));
  ASSERT_TRUE(file);
  const Outcome toStdout = run({"hexes", "report", module_, "-"});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.text, std::string(file->begin(), file->end()));
  EXPECT_FALSE(fs::exists("-"));
  const std::string nowhere = path("no folder/r.txt");
  const Outcome failed = run({"hexes", "report", module_, nowhere});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.text.find(nowhere + ": the file could not be created (No such file or directory)"), std::string::npos)
      << failed.text;
}

}  // namespace
}  // namespace brx::tool
