/*
 * Tests for ParseOptions, UsageText and ProgramVersion. Each test builds a command line and checks
 * the parsed Options. The tests cover the defaults, both the "--opt value" and "--opt=value"
 * forms, the last repeat winning, and help taking priority over version in either order. They also
 * check that each bad command line throws an OptionError whose message contains a given phrase.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dz::app {
namespace {

// Copies the list into a vector of string_view, the form ParseOptions is called with throughout.
Options parse(std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  return ParseOptions(list);
}

TEST(Options, NoArgumentsPlaysWithEverythingLeftToTheDefaults) {
  const Options o = parse({});
  EXPECT_EQ(o.action, Options::Action::Play);
  EXPECT_FALSE(o.scale);
  EXPECT_FALSE(o.skinFile);
  EXPECT_FALSE(o.noSkin);
}

TEST(Options, ReadsEveryOptionInBothValueForms) {
  const Options spaced = parse({"--scale", "2", "--skin", "my skin.skn"});
  EXPECT_EQ(spaced.action, Options::Action::Play);
  EXPECT_EQ(spaced.scale, 2);
  EXPECT_EQ(spaced.skinFile, "my skin.skn");
  EXPECT_FALSE(spaced.noSkin);

  const Options joined = parse({"--scale=8", "--skin=a=b.skn"});
  EXPECT_EQ(joined.scale, 8);
  // The value is split at the first '=' only, so a file name may itself contain '='.
  EXPECT_EQ(joined.skinFile, "a=b.skn") << "only the first '=' separates the value";

  const Options plain = parse({"--no-skin", "--scale", "1"});
  EXPECT_TRUE(plain.noSkin);
  EXPECT_EQ(plain.scale, 1);
  EXPECT_EQ(parse({"--scale", "2", "--scale", "3"}).scale, 3) << "the last one counts";
}

TEST(Options, HelpAndVersionAreActionsAndHelpWins) {
  EXPECT_EQ(parse({"--help"}).action, Options::Action::ShowHelp);
  EXPECT_EQ(parse({"-h"}).action, Options::Action::ShowHelp);
  EXPECT_EQ(parse({"--version"}).action, Options::Action::ShowVersion);
  // Help wins whether it comes before or after version.
  EXPECT_EQ(parse({"--version", "--help"}).action, Options::Action::ShowHelp);
  EXPECT_EQ(parse({"--help", "--version"}).action, Options::Action::ShowHelp);
}

TEST(Options, RejectsWhatIsNotACommandLineOfTheProgram) {
  struct Case {
    std::vector<std::string_view> args;
    std::string messagePart;
  };
  // Each case pairs a command line with a phrase its error message must contain. Numbers that
  // overflow, have a fraction or have a suffix are all rejected by echoing the text as given.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"game.txt"}, "unknown option 'game.txt'"},
      {{"-v"}, "unknown option '-v'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--skin"}, "--skin needs a value"},
      {{"--skin="}, "--skin needs a file name"},
      {{"--scale", "0"}, "from 1 to 8, not '0'"},
      {{"--scale", "9"}, "not '9'"},
      {{"--scale", "-2"}, "not '-2'"},
      {{"--scale", "2x"}, "not '2x'"},
      {{"--scale", "1.5"}, "not '1.5'"},
      {{"--scale="}, "not ''"},
      {{"--scale", "99999999999999999999"}, "not '99999999999999999999'"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--no-skin=1"}, "--no-skin takes no value"},
      {{"--skin", "a.skn", "--no-skin"}, "exclude each other"},
  };
  for (const Case& c : cases) {
    try {
      ParseOptions(c.args);
      // ADD_FAILURE records the failure and lets the remaining cases run; only the first argument
      // is printed.
      ADD_FAILURE() << "accepted: " << c.args.front();
    } catch (const OptionError& e) {
      // Matching a substring lets the rest of the message's wording change without breaking the
      // test.
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
          << "message: " << e.what() << "\nexpected a part: " << c.messagePart;
    }
  }
}

TEST(Options, UsageNamesEveryOptionAndTheVersionIsTheProjectVersion) {
  const std::string usage = UsageText();
  for (const char* option : {"--scale N", "--skin FILE", "--no-skin", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
  // ProgramVersion must equal the value of the DEDOZO_EXPECTED_VERSION macro.
  EXPECT_EQ(ProgramVersion(), DEDOZO_EXPECTED_VERSION);
}

}  // namespace
}  // namespace dz::app
