/*
 * Generates from the command registry a roff man page for the command-line tool, plus a fixed man
 * page for the window program and a bash completion script. Every text that comes from commands,
 * options or descriptions goes through roff, so it is never read as a request; the fixed text is
 * written already escaped. For the completion script, each command's options, first-argument
 * keywords and file flag are baked into a case statement. Each valued option gets a case that
 * completes its value, and the script's own loop finds the command word when completion runs.
 */
#include "cli/clidocs.h"

#include "app/session.h"
#include "app/startupoptions.h"
#include "cli/command.h"
#include "cli/registry.h"
#include "cli/usage.h"

#include <QRegularExpression>
#include <QSet>

namespace kx {

namespace {

// Text for roff: backslashes printed as such, "-" as the minus that options are typed with, and
// no line that starts with a control character.
QString roff(const QString& text)
{
    // The text is escaped one character at a time, so the "\e" and "\-" added here are never
    // escaped a second time.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\') {
            out += QStringLiteral("\\e");
        } else if (c == u'-') {
            out += QStringLiteral("\\-");
        } else {
            out += c;
        }
    }
    // Each line after a break gets the zero-width "\&", so a line starting with "." or "'" prints
    // as text. Example: "a\n.b" becomes "a\n\&.b". The first line is checked separately below.
    out.replace(u'\n', QStringLiteral("\n\\&"));
    if (out.startsWith(u'.') || out.startsWith(u'\'')) {
        out.prepend(QStringLiteral("\\&"));
    }
    return out;
}

QString header(const QString& name, const QString& oneLine)
{
    // The .TH line carries the upper-cased name, section 1, an empty date field and the program
    // version. The NAME line uses "\-" between the name and the one-line text.
    const QString version = Session::programVersion();
    return QStringLiteral(".TH ") + roff(name.toUpper()) + QStringLiteral(" 1 \"\" \"Kestrix ") + version +
           QStringLiteral("\" \"User Commands\"\n.SH NAME\n") + roff(name) + QStringLiteral(" \\- ") +
           roff(oneLine) + u'\n';
}

// ".TP" entry: the term in bold (an option with its value in italics), then the text.
QString optionEntry(const QCommandLineOption& option)
{
    // Only the option's first name is shown, after an escaped "--".
    QString term = QStringLiteral("\\fB\\-\\-") + roff(option.names().constFirst()) + QStringLiteral("\\fR");
    if (!option.valueName().isEmpty()) {
        term += QStringLiteral(" \\fI") + roff(option.valueName()) + QStringLiteral("\\fR");
    }
    return QStringLiteral(".TP\n") + term + u'\n' + roff(option.description()) + u'\n';
}

QString termEntry(const QString& term, const QString& text)
{
    return QStringLiteral(".TP\n\\fI") + roff(term) + QStringLiteral("\\fR\n") + roff(text) + u'\n';
}

QList<QCommandLineOption> topOptions()
{
    QList<QCommandLineOption> options = commonOptions();
    options << helpOption() << versionOption();
    return options;
}

// A shell word list: names joined by blanks (names never hold blanks or quotes).
QString words(const QStringList& list)
{
    // The names are joined unquoted, which relies on them holding no blanks or quotes.
    return list.join(u' ');
}

// What bash completes as the value of an option: a choice list for "A|B|C", folders for DIR,
// files for FILE, nothing for free text.
QString valueCompletion(const QString& valueName)
{
    // "A|B|C" becomes compgen -W "A B C". This is checked before DIR and FILE, so a choice list
    // always completes as choices.
    if (valueName.contains(u'|')) {
        return QStringLiteral("COMPREPLY=($(compgen -W \"") + valueName.split(u'|').join(u' ') +
               QStringLiteral("\" -- \"$cur\"))");
    }
    if (valueName == QLatin1String("DIR")) {
        return QStringLiteral("compopt -o filenames; COMPREPLY=($(compgen -d -- \"$cur\"))");
    }
    if (valueName == QLatin1String("FILE")) {
        return QStringLiteral("compopt -o filenames; COMPREPLY=($(compgen -f -- \"$cur\"))");
    }
    // Free text gets an empty reply, so bash offers nothing rather than file names.
    return QStringLiteral("COMPREPLY=()");
}

} // namespace

QString cliManPage(const CliRegistry& registry)
{
    QString page = header(QStringLiteral("kestrix-cli"),
                          QStringLiteral("look up articles of the Norvane catalogue from scripts"));
    page += QStringLiteral(".SH SYNOPSIS\n.B kestrix\\-cli\n[\\fIoptions\\fR] \\fICOMMAND\\fR "
                           "[\\fIarguments\\fR]\n.br\n.B kestrix\\-cli help\n[\\fICOMMAND\\fR]\n");
    page += QStringLiteral(
        ".SH DESCRIPTION\n"
        "kestrix\\-cli runs the look\\-ups, formats and service requests of Kestrix on the catalogue "
        "built into it, for scripts and batch work. It reads none of the person's settings unless "
        "\\fB\\-\\-settings\\fR names a file; without it the defaults apply. The program folder, "
        "where the optional archives and AdditionalSettings.txt lie, is the folder of the real "
        "executable, also when it is started through a link.\n");
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand* command : registry.commands()) {
        page += QStringLiteral(".SS ") + roff(command->name()) + u'\n';
        // The "usage: " prefix is stripped from the usage line; the .B line under the command's
        // heading shows only the usage itself.
        QString usage = usageLine(*command).trimmed();
        usage.remove(QRegularExpression(QStringLiteral("^usage: ")));
        page += QStringLiteral(".B ") + roff(usage) + QStringLiteral("\n.PP\n") + roff(command->summary()) +
                u'\n';
        for (const CliArgument& argument : command->arguments()) {
            page += termEntry(argument.name, argument.description);
        }
        for (const QCommandLineOption& option : command->options()) {
            page += optionEntry(option);
        }
    }
    page += QStringLiteral(".SH OPTIONS\nThe options below go before or after the command, also written "
                           "\\fB\\-\\-option=value\\fR.\n");
    for (const QCommandLineOption& option : topOptions()) {
        page += optionEntry(option);
    }
    page += QStringLiteral(".SH \"EXIT STATUS\"\n");
    // The exit codes are listed in the order exitCodes() returns them.
    for (const auto& [code, meaning] : exitCodes()) {
        page += QStringLiteral(".TP\n.B ") + QString::number(code) + u'\n' + roff(meaning) + u'\n';
    }
    page += QStringLiteral(".SH \"SEE ALSO\"\n.BR kestrix (1)\n");
    return page;
}

QString windowManPage()
{
    QString page = header(QStringLiteral("kestrix"),
                          QStringLiteral("find an article of the Norvane catalogue and hand it on"));
    page += QStringLiteral(".SH SYNOPSIS\n.B kestrix\n[\\fB/S\\fR] [\\fB/N\\fR] [\\fB/1\\fR ... \\fB/9\\fR] "
                           "[\\fIFILE.KX+\\fR ...]\n");
    page += QStringLiteral(
        ".SH DESCRIPTION\n"
        "Kestrix finds an article of the product catalogue built into it from whatever is typed or "
        "pasted: a part number, a type code, an identification code or an order identifier. It shows "
        "the article and hands it on to the clipboard, to ten parts lists, to the maker's web "
        "services and to local tools.\n"
        ".SH OPTIONS\n"
        "Switches start with \"/\" or \"\\-\" and ignore letter case.\n");
    for (const auto& [term, text] : StartupOptions::descriptions()) {
        page += QStringLiteral(".TP\n.B ") + roff(term) + u'\n' + roff(text) + u'\n';
    }
    page += QStringLiteral(
        ".SH FILES\n"
        "The program folder is the folder of the real executable, also when Kestrix is started "
        "through a link such as the one in the folder of commands. It may hold\n"
        ".TP\n.B AdditionalSettings.txt\n"
        "quick\\-start buttons, another data folder and the window\\-title text\n"
        ".TP\n.B Pictures.PIC, OperatingInstructions.CAT, Datasheets.*.DAT, Catalog.*.CAT\n"
        "offline pictures, operating instructions, datasheets and catalogue pages; without them the "
        "matching features fall back to the web or switch off\n"
        ".PP\n"
        "The settings are kept per user; parts\\-list files end in \".KX+\".\n"
        ".SH \"SEE ALSO\"\n.BR kestrix\\-cli (1)\n");
    return page;
}

QString bashCompletion(const CliRegistry& registry)
{
    QStringList commandNames;
    QStringList valued;
    QStringList valueCases;
    QSet<QString> seenValued;
    // An option name gets only one prev case, even when several commands share it; the first value
    // name seen wins. Options without a value are skipped, since the word after them is not a
    // value.
    const auto addValued = [&](const QCommandLineOption& option) {
        const QString name = QStringLiteral("--") + option.names().constFirst();
        if (option.valueName().isEmpty() || seenValued.contains(name)) {
            return;
        }
        seenValued.insert(name);
        valued << name;
        valueCases << QStringLiteral("        ") + name + QStringLiteral(")\n            ") +
                          valueCompletion(option.valueName()) + QStringLiteral("\n            return ;;\n");
    };
    // The top-level options are added first, so their value completion takes precedence over a
    // command option with the same name.
    for (const QCommandLineOption& option : topOptions()) {
        addValued(option);
    }
    QString commandCases;
    for (const CliCommand* command : registry.commands()) {
        commandNames << command->name();
        QStringList options;
        for (const QCommandLineOption& option : command->options()) {
            options << QStringLiteral("--") + option.names().constFirst();
            addValued(option);
        }
        // Words of the first argument: the lower-case leading words of its forms ("read FILE").
        QStringList keywords;
        for (const CliArgument& argument : command->arguments()) {
            // Only the first word of each argument name counts, and only when it is all lower
            // case. "read FILE" gives "read", while "FILE" and "PARTNO..." give nothing.
            const QString first = argument.name.section(u' ', 0, 0);
            if (!first.isEmpty() && first == first.toLower() && !keywords.contains(first)) {
                keywords << first;
            }
        }
        QString positional;
        // help completes command names as its first argument, through the script's $commands
        // variable.
        if (command->name() == QLatin1String("help")) {
            positional = QStringLiteral("$commands");
        } else if (!keywords.isEmpty()) {
            positional = words(keywords);
        }
        // The file flag comes from the synopsis containing "FILE". The basket synopsis "(FILE |
        // PARTNO...)" sets it.
        const bool files = command->synopsis().contains(QLatin1String("FILE"));
        commandCases += QStringLiteral("        ") + command->name() +
                        QStringLiteral(")\n            options=\"") + words(options) +
                        QStringLiteral("\"\n            first=\"") + positional +
                        QStringLiteral("\"\n            files=") + (files ? u'1' : u'0') +
                        QStringLiteral("\n            ;;\n");
    }
    QStringList common;
    for (const QCommandLineOption& option : commonOptions()) {
        common << QStringLiteral("--") + option.names().constFirst();
    }
    // The common list holds the shared options and help. --version is added only in the branch
    // that runs before a command has been typed.
    common << QStringLiteral("--") + helpOption().names().constFirst();

    QString script =
        QStringLiteral("# bash completion for kestrix-cli, generated from its commands by kestrix-clidoc.\n"
                       "_kestrix_cli()\n"
                       "{\n"
                       "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
                       "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                       "    # bash splits \"--option=value\" at the \"=\".\n"
                       "    if [[ $cur == = ]]; then\n"
                       "        cur=\n"
                       "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
                       "        prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
                       "    fi\n");
    script += QStringLiteral("    local commands=\"") + words(commandNames) + QStringLiteral("\"\n");
    script += QStringLiteral("    local common=\"") + words(common) + QStringLiteral("\"\n");
    // The list is padded with blanks so that the " $word " test matches whole names only; "--out"
    // does not match inside "--output".
    script += QStringLiteral("    local valued=\" ") + words(valued) + QStringLiteral(" \"\n");
    // The prev cases come first and each one returns, so a word after a valued option completes as
    // that option's value before any command is looked for.
    script += QStringLiteral("    COMPREPLY=()\n    case $prev in\n") + valueCases.join(QString()) +
              QStringLiteral("    esac\n");
    // The loop skips option values: two words for "--opt = value", as bash splits it, and one word
    // for a valued option followed by a separate value. position counts the words after the
    // command, so the keywords are offered only for its first argument.
    script += QStringLiteral(
        "    # The command is the first word that is neither an option nor an option's value;\n"
        "    # the words after it count as its arguments.\n"
        "    local i word command= position=0\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        word=${COMP_WORDS[i]}\n"
        "        if [[ $word == -* ]]; then\n"
        "            if [[ ${COMP_WORDS[i + 1]} == = ]]; then\n"
        "                ((i += 2))\n"
        "            elif [[ $valued == *\" $word \"* ]]; then\n"
        "                ((i++))\n"
        "            fi\n"
        "        elif [[ -z $command ]]; then\n"
        "            command=$word\n"
        "        else\n"
        "            ((position++))\n"
        "        fi\n"
        "    done\n"
        "    if [[ -z $command ]]; then\n"
        "        if [[ $cur == -* ]]; then\n"
        "            COMPREPLY=($(compgen -W \"$common --version\" -- \"$cur\"))\n"
        "        else\n"
        "            COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
        "        fi\n"
        "        return\n"
        "    fi\n"
        "    local options= first= files=0\n"
        "    case $command in\n");
    script += commandCases;
    // A command word that is not known gets no completion at all.
    script += QStringLiteral("        *)\n"
                             "            return ;;\n"
                             "    esac\n"
                             "    if [[ $cur == -* ]]; then\n"
                             "        COMPREPLY=($(compgen -W \"$common $options\" -- \"$cur\"))\n"
                             "    elif ((position == 0)) && [[ -n $first ]]; then\n"
                             "        COMPREPLY=($(compgen -W \"$first\" -- \"$cur\"))\n"
                             "    elif ((files)); then\n"
                             "        compopt -o filenames\n"
                             "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                             "    fi\n"
                             "}\n"
                             "complete -F _kestrix_cli kestrix-cli\n");
    return script;
}

} // namespace kx
