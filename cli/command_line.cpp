// SPDX-License-Identifier: MIT
// Parsing with Qt's parser but without a Qt application, and the one-line usage errors.
#include "command_line.h"

#include <cstdio>

namespace {
QString TryHelp(const ProgramInfo& info) { return QStringLiteral("Try '%1 --help'.").arg(info.command); }

// Qt's help text names the program only when an application exists; ours never does yet.
QString HelpText(const QCommandLineParser& parser, const ProgramInfo& info) {
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    QString usage = QStringLiteral("Usage: %1 [options]").arg(info.command);
    if (!info.positional.isEmpty()) usage += QLatin1Char(' ') + info.positional;
    return usage + text.mid(end);
}

ParseOutcome Fail(const ProgramInfo& info, const QString& problem) {
    return {kUsageError, {}, UsageErrorLine(info, problem)};
}
}  // namespace

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

ParseOutcome ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments, const ProgramInfo& info) {
    parser.setApplicationDescription(info.description);
    parser.addOption({{"h", "help"}, "Show this help and exit."});
    parser.addOption({{"v", "version"}, "Show the version and exit."});
    if (!info.positional.isEmpty()) parser.addPositionalArgument(info.positional, info.positionalHelp);
    if (!parser.parse(arguments)) {
        QString problem = parser.errorText();
        if (problem.endsWith(QLatin1Char('.'))) problem.chop(1);
        if (!problem.isEmpty()) problem[0] = problem[0].toLower();  // "unknown option", as our own lines say
        return Fail(info, problem);
    }
    if (parser.isSet("help")) return {0, HelpText(parser, info).toStdString(), {}};
    if (parser.isSet("version")) return {0, QStringLiteral("%1 %2\n").arg(info.title, ProgramVersion()).toStdString(), {}};
    const QStringList positional = parser.positionalArguments();
    const qsizetype allowed = info.positional.isEmpty() ? 0 : 1;
    if (positional.size() > allowed)
        return Fail(info, QStringLiteral("unexpected argument '%1'").arg(positional.at(allowed)));
    if (positional.size() < allowed) return Fail(info, QStringLiteral("missing %1").arg(info.positional));
    return {};
}

std::optional<int> Conclude(const ParseOutcome& outcome) {
    std::fputs(outcome.output.c_str(), stdout);
    std::fputs(outcome.error.c_str(), stderr);
    std::fflush(stdout);
    return outcome.exitCode;
}

std::string UsageErrorLine(const ProgramInfo& info, const QString& problem) {
    QString line = problem;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));  // one line, whatever the parser said
    return QStringLiteral("%1: %2. %3\n").arg(info.command, line, TryHelp(info)).toStdString();
}

int UsageError(const ProgramInfo& info, const QString& problem) {
    std::fputs(UsageErrorLine(info, problem).c_str(), stderr);
    return kUsageError;
}

std::optional<std::uint32_t> ParseSeed(const QString& text) {
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > 0xFFFFFFFFull || text.startsWith(QLatin1Char('+'))) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

QString ProgramVersion() { return QStringLiteral(EMBERQUIVER_VERSION); }
