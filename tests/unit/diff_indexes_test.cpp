// The two indexes of --diff: the same whether the new file is read on a second thread or
// after the old one.
#include "run/diff_indexes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files_test_scratch.hpp"

namespace voradial {
namespace {

constexpr CallSite kSite{0x3040};

// Every answer of an index as text, in the order visited.
std::vector<std::string> AnswersOf(const DirectoryIndex& index) {
  // Copies the text of each answer, so that the lists can be compared after the visit; the order
  // of the visit is part of the comparison.
  std::vector<std::string> answers;
  index.ForEachAnswer([&](std::string_view area, std::string_view exchange, const PairAnswer& at) {
    answers.push_back(std::string(area) + "-" + std::string(exchange) + " " + std::string(at.city) +
                      " " + std::to_string(at.line));
  });
  return answers;
}

TEST(DiffIndexes, AreTheSameOnASecondThreadAndOneAfterTheOther) {
  ScratchDirectory scratch;
  scratch.Write("old.dat", "#201 New Jersey\r\n*Jersey City, NJ\r\n  200 216\r\n");
  scratch.Write("new.dat",
                "#201 New Jersey\r\n*Hoboken, NJ\r\n  200 217\r\n#20\r\n*T\r\n  294\r\n");
  scratch.Write("long.dat", "#201 A\r\n" + std::string(40000, 'x') + "\r\n");
  const struct {
    const char* old_name;
    const char* new_name;
  } pairs[] = {{"old.dat", "new.dat"}, {"new.dat", "missing.dat"}, {"long.dat", "old.dat"}};
  // The pairs cover two good files, a new file that is missing and an old file that fails, so a
  // problem must stay with its own file under either plan.
  for (const auto& pair : pairs) {
    const auto [old_two, new_two] =
        LoadBothIndexes(pair.old_name, pair.new_name, kSite, DiffLoadPlan{true});
    const auto [old_one, new_one] =
        LoadBothIndexes(pair.old_name, pair.new_name, kSite, DiffLoadPlan{false});
    EXPECT_EQ(AnswersOf(old_two.index), AnswersOf(old_one.index)) << pair.old_name;
    EXPECT_EQ(AnswersOf(new_two.index), AnswersOf(new_one.index)) << pair.new_name;
    EXPECT_EQ(old_two.problem, old_one.problem) << pair.old_name;
    EXPECT_EQ(new_two.problem, new_one.problem) << pair.new_name;
  }
  const auto [old_index, new_index] = LoadBothIndexes("old.dat", "new.dat", kSite);
  // The answers are 201-200 and 201-216.
  EXPECT_EQ(AnswersOf(old_index.index).size(), 2u);
  EXPECT_EQ(AnswersOf(new_index.index).size(), 3u);  // 20-294 under the short area code
  const auto [missing, unused] = LoadBothIndexes("missing.dat", "old.dat", kSite);
  EXPECT_EQ(missing.problem, "missing.dat: No such file or directory");
  const auto [long_file, fine] = LoadBothIndexes("long.dat", "old.dat", kSite);
  // The first 35 characters end just after 32,766, so the rest of the message is left open.
  EXPECT_EQ(long_file.problem.substr(0, 35), "long.dat:2: line longer than 32,766");
  // The new file's problem stays empty although the old one failed.
  EXPECT_EQ(fine.problem, "");
}

}  // namespace
}  // namespace voradial
