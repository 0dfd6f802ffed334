/*
 * Checks the digest functions against published test vectors first, then uses the checked one-shot
 * functions as the reference for the rest: the incremental hasher is compared with one-shot MD5,
 * and the file digests with the digests of the same content in memory. Where the expected value is
 * a literal the comparison is made on hex text, otherwise on the digest values themselves. The
 * file test writes through a real file system into a temporary folder.
 */
#include "runtime/io/digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/io/real_file_system.h"
#include "temp_dir.h"

namespace {

struct Vector {
  std::string input;
  std::string hex;
};

TEST(DigestTest, Md5MatchesRfc1321Vectors) {
  // MD5 adds at least 9 bytes of padding and fills up to a multiple of 64. The inputs of 62 and 80
  // bytes therefore need a second block (62 + 9 = 71, 80 + 9 = 89), while the shorter ones fit in
  // one.
  const Vector vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(rt::HexLower(rt::Md5(v.input)), v.hex) << v.input;
    // The same bytes passed as a byte vector have to give the same digest as the string.
    std::vector<std::uint8_t> bytes(v.input.begin(), v.input.end());
    EXPECT_EQ(rt::HexLower(rt::Md5(bytes)), v.hex) << v.input;
  }
  EXPECT_EQ(rt::HexUpper(rt::Md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(DigestTest, Sha256MatchesFips180Vectors) {
  // The 56 byte message leaves no room for 9 bytes of padding in its 64 byte block, so a second
  // block follows. One million bytes are exactly 15625 blocks, so there the padding takes a block
  // of its own.
  const Vector vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& v : vectors) EXPECT_EQ(rt::HexLower(rt::Sha256(v.input)), v.hex);
  EXPECT_EQ(rt::HexUpper(rt::Sha256("")),
            "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
}

TEST(DigestTest, HmacSha256MatchesRfc4231Vectors) {
  EXPECT_EQ(rt::HexLower(rt::HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(rt::HexLower(rt::HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than the block size is hashed first.
  std::vector<std::uint8_t> long_key(131, 0xaa);
  std::string text = "Test Using Larger Than Block-Size Key - Hash Key First";
  std::vector<std::uint8_t> message(text.begin(), text.end());
  EXPECT_EQ(rt::HexLower(rt::HmacSha256(long_key, message)),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(DigestTest, IncrementalMd5EqualsOneShotAtEverySplitAndRestartsAfterFinal) {
  // 65 bytes, one more than an MD5 block, so the splits fall before, on and after the block
  // boundary.
  const std::string text = "The quick brown fox jumps over the lazy dog, twice over and over.";
  const auto expected = rt::Md5(text);
  rt::Md5Hasher hasher;
  // One hasher serves all 66 splits, so state left behind by Final would spoil the next round. The
  // first and the last split pass an empty piece.
  for (std::size_t split = 0; split <= text.size(); ++split) {
    hasher.Update(std::string_view(text).substr(0, split));
    hasher.Update(std::string_view(text).substr(split));
    ASSERT_EQ(hasher.Final(), expected) << split;
  }
  // Nothing was added since the last Final, so this is the digest of empty input.
  EXPECT_EQ(hasher.Final(), rt::Md5(""));
}

TEST(DigestTest, FileDigestsStreamLargeFilesAndReportMissingOnes) {
  test::TempDir dir;
  rt::RealFileSystem fs;
  std::string content;
  // The pattern repeats every 251 bytes, an odd length, so chunks of a power-of-two size start at
  // different points of it and a swapped chunk would change the digest.
  for (int i = 0; i < 50000; ++i) content += static_cast<char>(i * 31 % 251);
  content += std::string(200 * 1024, 'z');  // several read chunks
  ASSERT_TRUE(fs.WriteFile(dir.path() / "big.bin", content, false));

  auto md5 = rt::Md5OfFile(dir.path() / "big.bin", fs);
  ASSERT_TRUE(md5) << md5.error();
  EXPECT_EQ(md5.value(), rt::Md5(content));
  auto sha = rt::Sha256OfFile(dir.path() / "big.bin", fs);
  ASSERT_TRUE(sha) << sha.error();
  EXPECT_EQ(sha.value(), rt::Sha256(content));

  auto missing = rt::Md5OfFile(dir.path() / "missing.bin", fs);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.status().IsNotFound());
  EXPECT_NE(missing.error().find("missing.bin"), std::string::npos);
}

}  // namespace
