/*
 * Checks how lines of an automation script become commands or errors. A single line yields one of
 * three results: a command, an error, or nothing for a blank or comment line; a whole script
 * yields either its list of commands or its first error. The tests for valid lines go through a
 * helper that unwraps the command, while those for blank, malformed and multi-line input inspect
 * the variant themselves. No engine or scene is needed, since parsing does not look up the names
 * it reads.
 */
#include "app/automation/AutomationScript.h"

#include <gtest/gtest.h>

namespace longshot::automation {
namespace {

ScriptCommand Parsed(std::string_view line) {
    ParsedLine parsed = ParseScriptLine(line, 7);
    if (auto* error = std::get_if<ScriptError>(&parsed))
        ADD_FAILURE() << line << " -> " << error->message;
    // Covers the error case above and also a line that holds no command; std::get would throw on
    // either.
    if (!std::holds_alternative<ScriptCommand>(parsed)) return {};
    return std::get<ScriptCommand>(parsed);
}

TEST(ScriptParser, ReadsEachCommandWithItsArguments) {
    ScriptCommand wait = Parsed("wait 1.5");
    EXPECT_EQ(wait.kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(wait.seconds, 1.5);
    EXPECT_EQ(wait.line, 7);

    ScriptCommand untilActive = Parsed("wait-until-active Canvas/Status/Title");
    EXPECT_EQ(untilActive.name, "Canvas/Status/Title");
    // Written as a number rather than as the constant, so changing the default makes this fail.
    EXPECT_DOUBLE_EQ(untilActive.seconds, 30.0);  // the documented default
    EXPECT_DOUBLE_EQ(Parsed("wait-until-active Title 2").seconds, 2.0);

    ScriptCommand untilText =
        Parsed(R"(wait-until-text "Main Camera" "Line one\nsays \"hi\" \\ " 4)");
    EXPECT_EQ(untilText.kind, CommandKind::WaitUntilText);
    EXPECT_EQ(untilText.name, "Main Camera");
    EXPECT_EQ(untilText.text, "Line one\nsays \"hi\" \\ ");
    EXPECT_DOUBLE_EQ(untilText.seconds, 4.0);
    EXPECT_DOUBLE_EQ(Parsed(R"(wait-until-text Title "x")").seconds, 30.0);

    ScriptCommand drag = Parsed("drag Dial -12.5 30");
    EXPECT_EQ(drag.kind, CommandKind::Drag);
    EXPECT_DOUBLE_EQ(drag.dx, -12.5);
    EXPECT_DOUBLE_EQ(drag.dy, 30);
    EXPECT_EQ(drag.steps, kDefaultDragSteps);
    EXPECT_EQ(Parsed("drag Dial 1 2 3").steps, 3);

    ScriptCommand touch = Parsed("touch stationary 100 200.5 2");
    EXPECT_EQ(touch.phase, ScriptTouchPhase::Stationary);
    EXPECT_DOUBLE_EQ(touch.x, 100);
    EXPECT_DOUBLE_EQ(touch.y, 200.5);
    EXPECT_EQ(touch.finger, 2);
    EXPECT_EQ(Parsed("touch ended 1 2").finger, 0);

    // A missing text and an empty one are different requests, so the text is optional: the first
    // line leaves it unset, the second sets it to "".
    EXPECT_FALSE(Parsed("expect-seen Status").text.has_value());
    EXPECT_EQ(Parsed(R"(expect-seen Status "")").text, "");
    ScriptCommand value = Parsed("expect-value Bar 0.25 0.05");
    EXPECT_DOUBLE_EQ(value.number, 0.25);
    EXPECT_DOUBLE_EQ(value.tolerance, 0.05);
    EXPECT_DOUBLE_EQ(Parsed("expect-value Bar 1").tolerance, kDefaultTolerance);
    ScriptCommand untilValue = Parsed("wait-until-value Bar 0.3 0.02 10");
    EXPECT_EQ(untilValue.kind, CommandKind::WaitUntilValue);
    EXPECT_DOUBLE_EQ(untilValue.number, 0.3);
    EXPECT_DOUBLE_EQ(untilValue.tolerance, 0.02);
    EXPECT_DOUBLE_EQ(untilValue.seconds, 10.0);
    // The tolerance comes before the time-out, so the trailing 0 is read as an exact tolerance and
    // the time-out keeps its default.
    EXPECT_DOUBLE_EQ(Parsed("wait-until-value Bar 1 0").seconds, kDefaultTimeoutSeconds);
    ScriptCommand pref = Parsed("expect-pref hitsCount0 -3");
    EXPECT_EQ(pref.name, "hitsCount0");
    EXPECT_DOUBLE_EQ(pref.number, -3);

    // Extra spaces and the trailing comment don't affect the command, yet source keeps the line
    // exactly as written.
    ScriptCommand commented = Parsed("  click   Play   # the big one");
    EXPECT_EQ(commented.kind, CommandKind::Click);
    EXPECT_EQ(commented.name, "Play");
    EXPECT_EQ(commented.source, "  click   Play   # the big one");
    EXPECT_EQ(Parsed("dump").kind, CommandKind::Dump);
    // A script with Windows line ends leaves a \r on the line, which must not become part of the
    // last word.
    EXPECT_EQ(Parsed("quit\r").kind, CommandKind::Quit);
}

TEST(ScriptParser, ReadsTheBattleCommands) {
    ScriptCommand scene = Parsed("wait-until-scene Level_01");
    EXPECT_EQ(scene.kind, CommandKind::WaitUntilScene);
    EXPECT_EQ(scene.name, "Level_01");
    EXPECT_DOUBLE_EQ(scene.seconds, kDefaultTimeoutSeconds);
    EXPECT_DOUBLE_EQ(Parsed("wait-until-scene Menu 12").seconds, 12.0);

    // This command takes no widget name, so its first argument is already DX.
    ScriptCommand aim = Parsed("drag-aim -300 45.5 6");
    EXPECT_EQ(aim.kind, CommandKind::DragAim);
    EXPECT_DOUBLE_EQ(aim.dx, -300);
    EXPECT_DOUBLE_EQ(aim.dy, 45.5);
    EXPECT_EQ(aim.steps, 6);
    EXPECT_EQ(Parsed("drag-aim 1 2").steps, kDefaultDragSteps);

    // A * leaves that axis unset, meaning it is not compared. The given angles are kept as
    // written: 350 is not turned into -10.
    ScriptCommand angle = Parsed("expect-angle 350 * -2.5 0.5");
    EXPECT_EQ(angle.kind, CommandKind::ExpectAngle);
    EXPECT_EQ(angle.angles[0], 350.0);
    EXPECT_FALSE(angle.angles[1].has_value());
    EXPECT_EQ(angle.angles[2], -2.5);
    EXPECT_DOUBLE_EQ(angle.tolerance, 0.5);
    // Angles are compared more loosely than widget values unless the script says otherwise.
    EXPECT_DOUBLE_EQ(Parsed("expect-angle 0 0 0").tolerance, kDefaultAngleTolerance);
}

TEST(ScriptParser, BlankAndCommentLinesAreNoCommand) {
    // The last entry is what remains of an empty line with Windows line ends once the script is
    // split at \n.
    for (std::string_view line : {"", "   ", "# a comment", "\t# indented comment", "\r"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ParseScriptLine(line, 1))) << line;
}

TEST(ScriptParser, RejectsMalformedLinesNamingTheLineAndTheFault) {
    struct Case {
        std::string_view line;
        std::string_view message;
    };
    // Some rows guard less obvious rules. "nan" reads as a floating-point value and is not less
    // than zero, so a check for negatives alone would let it through. Quoting matters too: a
    // quoted "click" is not a command word, and a quoted "*" is not the wildcard for an angle.
    const Case cases[] = {
        {"jump Play", "line 4: unknown command jump"},
        {"click", "line 4: expected: click NAME"},
        {"click Play Now", "line 4: expected: click NAME"},
        {"wait", "line 4: expected: wait SECONDS"},
        {"wait soon", "SECONDS must be a number, not soon"},
        {"wait -1", "SECONDS must not be negative"},
        {"wait nan", "SECONDS must be a number"},
        {"wait-until-active Title -2", "TIMEOUT must not be negative"},
        {"expect-text Title Longshot", "TEXT must be in double quotes, not Longshot"},
        {R"(expect-text Title "Longshot)", "a quoted text is not closed"},
        {R"(expect-text Title "a\tb")", "unknown escape \\t"},
        {R"(expect-text Title "a"b)", "a quoted text must be followed by a space"},
        {R"(expect-text Ti"tle "a")", "a quote inside a word"},
        {"touch pressed 1 2",
         "the touch phase must be began, moved, stationary or ended, not pressed"},
        {"touch began 1", "expected: touch began|moved|stationary|ended X Y [FINGER]"},
        {"touch began 1 2 -1", "FINGER must be at least 0"},
        {"drag Dial 1 2 0", "STEPS must be at least 1"},
        {"drag Dial 1 2 1.5", "STEPS must be a whole number, not 1.5"},
        {"expect-pref key 1.5", "VALUE must be a whole number"},
        {"expect-value Bar 0.5 -0.1", "TOLERANCE must not be negative"},
        {R"(click "")", "NAME must not be empty"},
        {R"("click" Play)", "unknown command click"},
        {"wait-until-scene", "expected: wait-until-scene NAME [TIMEOUT]"},
        {"locate", "expected: locate NAME"},
        {"drag-aim 10", "expected: drag-aim DX DY [STEPS]"},
        {"drag-aim 10 0 0", "STEPS must be at least 1"},
        {"expect-angle 0 0", "expected: expect-angle X Y Z [TOLERANCE]"},
        {"expect-angle 0 up 0", "Y must be a number of degrees or *, not up"},
        {R"(expect-angle 0 "*" 0)", "Y must be a number of degrees or *"},
        {"expect-angle 0 0 0 -1", "TOLERANCE must not be negative"},
    };
    for (const Case& c : cases) {
        ParsedLine parsed = ParseScriptLine(c.line, 4);
        // Stops the test at the first line that is wrongly accepted, because std::get below needs
        // an error to read.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.line;
        const ScriptError& error = std::get<ScriptError>(parsed);
        EXPECT_EQ(error.line, 4);
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.line << " -> " << error.message;
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // that the message starts with the line number.
        EXPECT_EQ(error.message.rfind("line 4: ", 0), 0u) << error.message;
    }
}

TEST(ScriptParser, AWholeScriptStopsAtItsFirstMalformedLine) {
    auto good = ParseScript("# start\nwait-until-active Title\n\nclick Play\nquit");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(good));
    const auto& commands = std::get<std::vector<ScriptCommand>>(good);
    // Must hold before the elements are indexed.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].kind, CommandKind::Quit);

    auto bad = ParseScript("wait 1\r\n# fine\nclick\nbogus\n");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(bad));
    EXPECT_EQ(std::get<ScriptError>(bad).line, 3);
}

}  // namespace
}  // namespace longshot::automation
