#!/usr/bin/env python3
"""Makes rosk's manual page and its bash and zsh completion from what the
built program prints: `rosk --help`, `rosk help COMMAND` for every command
it lists, `rosk encodings` and the record formats of `rosk encodings --help`.
A new command, option, code page or record format shows up in all three at
the next build, and the page says what the program says.

    make_docs.py ROSK OUT_DIR      writes OUT_DIR/rosk.1, rosk.bash and _rosk
"""
import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path


def run(rosk, *args):
    done = subprocess.run([rosk, *args], capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"make_docs: 'rosk {' '.join(args)}' ended with status {done.returncode}: "
                 f"{done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8")


# "  --name[, --other] [VALUE]   what it does": the option lines of a help text.
# A value is one word after one space: upper case (FILE, I/N) or choices (a|b).
OPTION = re.compile(r"^  (-[-\w]+(?:, -[-\w]+)*)(?: ([A-Z][A-Z/_]*|\S+\|\S+))?(?: +(.*))?$")
# "  name<TAB or two spaces>what it is": the other items of a list.
ITEM = re.compile(r"^  (\S+)(?:\t| {2,})(.*)$")


@dataclass
class Option:
    names: list
    value: str  # the value's name, empty for a flag
    text: str


@dataclass
class Command:
    name: str
    summary: str
    usage: str = ""
    help: str = ""
    options: list = field(default_factory=list)

    def operands(self):
        """What the command's operands are: commands, files or nothing."""
        words = self.usage.split()
        if "COMMAND" in self.usage.replace("COMMAND...", ""):
            return "commands"
        return "files" if any(w.strip("[].") in ("FILE", "COPYBOOK") for w in words) else ""


def option_of(match):
    return Option([n.strip() for n in match.group(1).split(",")], match.group(2) or "", match.group(3) or "")


def parse_options(text):
    options = []
    for line in text.splitlines():
        match = OPTION.match(line)
        if match:
            options.append(option_of(match))
        elif options and line.startswith("    ") and line.strip():
            options[-1].text += " " + line.strip()
    return options


def read_program(rosk):
    usage = run(rosk, "--help")
    commands = []
    section = ""
    for line in usage.splitlines():
        if line and not line.startswith(" "):
            section = line
        elif section == "commands:" and ITEM.match(line):
            name, summary = ITEM.match(line).groups()
            commands.append(Command(name, summary.strip()))
    if not commands:
        sys.exit("make_docs: 'rosk --help' lists no commands")
    for command in commands:
        command.help = run(rosk, "help", command.name)
        command.usage = command.help.splitlines()[0].removeprefix("usage: ")
        command.options = parse_options(command.help)
    encodings = [tuple(line.split("\t", 1)) for line in run(rosk, "encodings").splitlines() if "\t" in line]
    formats = [ITEM.match(line).groups() for line in run(rosk, "encodings", "--help").splitlines()
               if line.startswith("  ") and "\t" in line]
    version = run(rosk, "--version").split()[-1]
    return usage, commands, encodings, formats, version


# --- the manual page ---------------------------------------------------------

def roff(text):
    """Text for a roff line: backslashes, hyphens and a leading period or quote escaped."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def option_term(option):
    names = ", ".join(f"\\fB{roff(n)}\\fR" for n in option.names)
    return names + (f" \\fI{roff(option.value)}\\fR" if option.value else "")


def help_to_roff(text, skip_first=True):
    """A help text as roff: prose filled, 'label:' lines bold, list items tagged."""
    out = []
    lines = text.splitlines()[1 if skip_first else 0:]
    in_list = False
    for line in lines:
        if not line.strip():
            out.append(".PP")
            in_list = False
            continue
        option = OPTION.match(line)
        item = ITEM.match(line)
        if line.startswith("    ") and in_list:
            out.append(roff(line.strip()))
        elif option:
            out += [".TP", option_term(option_of(option)), roff(option.group(3) or "")]
            in_list = True
        elif item:
            out += [".TP", f"\\fB{roff(item.group(1))}\\fR", roff(item.group(2).strip())]
            in_list = True
        elif line.startswith(" "):
            out.append(roff(line.strip()))
        elif line.endswith(":") and len(line) < 40:
            if out and out[-1] != ".PP":
                out.append(".PP")
            out += [f"\\fB{roff(line[:1].upper() + line[1:-1])}\\fR", ".br"]
            in_list = False
        else:
            if in_list or (line.startswith("Exit status") and out and out[-1] != ".PP"):
                out.append(".PP")
                in_list = False
            out.append(roff(line))
    while out and out[-1] in (".PP", ".br"):
        out.pop()
    return out


def split_usage(usage):
    """The main help's description, and its labelled blocks by label."""
    paragraphs = usage.split("\n\n")
    description = "\n".join(paragraphs[0].splitlines()[1:])
    blocks = {}
    for paragraph in paragraphs[1:]:
        head, _, body = paragraph.partition("\n")
        if head.endswith(":") and body:
            blocks[head[:-1]] = body
    return description, blocks


def manual_page(usage, commands, encodings, formats, version):
    description, blocks = split_usage(usage)
    exit_block = next((body for head, body in blocks.items() if head.lower().startswith("exit status")), "")
    synopsis = [".B rosk", ".I COMMAND", ".RI [ OPTIONS ]", ".RI [ FILE ...]", ".br",
                ".B rosk help", ".RI [ COMMAND ]", ".br", ".B rosk \\-\\-version"]
    page = [
        ".\\\" -*- coding: UTF-8 -*-",
        f".\\\" Made from the help texts of rosk {version} by cli/docs/make_docs.py: do not edit.",
        f".TH ROSK 1 \"\" \"rosk {version}\" \"User Commands\"",
        ".nh",
        ".SH NAME",
        "rosk \\- analyse COBOL record layouts and read data files against them",
        ".SH SYNOPSIS", *synopsis,
        ".SH DESCRIPTION", *help_to_roff(description, skip_first=False),
        ".PP", "Each command is described below, as \\fBrosk help\\fR \\fICOMMAND\\fR prints it.",
        ".SH OPTIONS",
        *help_to_roff(blocks.get("options", ""), skip_first=False),
        ".SH COMMANDS",
    ]
    for command in commands:
        page += [f".SS \"{roff(command.name)}\"", f"\\fBrosk {roff(command.usage.removeprefix('rosk '))}\\fR",
                 ".PP", *help_to_roff(command.help)]
    page += [".SH EXIT STATUS", *help_to_roff(exit_block, skip_first=False)]
    page += [".SH CHARACTER SETS", "The names \\fB\\-\\-encoding\\fR takes, as \\fBrosk encodings\\fR lists them:"]
    for name, text in encodings:
        page += [".TP", f"\\fB{roff(name)}\\fR", roff(text)]
    page += [".SH RECORD FORMATS", "The names \\fB\\-\\-record\\-format\\fR takes:"]
    for name, text in formats:
        page += [".TP", f"\\fB{roff(name)}\\fR", roff(text)]
    page += [".SH FILES",
             ".TP", "\\fI~/.config/Rosk64/Rosk64.ini\\fR",
             "the settings \\fBrosk settings\\fR and \\fBrosk export\\fR read"
             " (\\fI$XDG_CONFIG_HOME/Rosk64\\fR when that is set), unless \\fB\\-\\-ini\\fR names another file",
             ".TP", "\\fIshare/rosk/rosk_dask_dump.py\\fR",
             "runs \\fBrosk dump \\-\\-shard\\fR on a Dask cluster and joins the slices in order",
             ".SH SEE ALSO",
             "The README and the example copybooks and data files in \\fIshare/doc/rosk\\fR"
             " of the installation (\\fI/usr/share/doc/rosk\\fR from the Debian package)."]
    return "\n".join(page) + "\n"


# --- completion ----------------------------------------------------------------

FILE_VALUES = {"FILE", "OUT", "PATH"}


def value_kind(option):
    """How an option's value completes: encodings, record formats, choices, files or nothing."""
    if "--encoding" in option.names:
        return "encodings", []
    if "--record-format" in option.names:
        return "formats", []
    if "|" in option.value:
        return "choices", option.value.split("|")
    if option.value in FILE_VALUES:
        return "files", []
    return "free" if option.value else "", []


def sh_words(words):
    return " ".join(words)


def bash_completion(commands, encodings, formats, version):
    names = [c.name for c in commands]
    out = [
        "# bash completion for rosk                                   -*- shell-script -*-",
        f"# Made from the help texts of rosk {version} by cli/docs/make_docs.py: do not edit.",
        "",
        "_rosk_files()",
        "{",
        "    compopt -o filenames 2>/dev/null",
        "    mapfile -t COMPREPLY < <(compgen -f -- \"$1\")",
        "}",
        "",
        "_rosk_words()",
        "{",
        "    mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$2\")",
        "}",
        "",
        "_rosk()",
        "{",
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}",
        f"    local commands='{sh_words(names)}'",
        f"    local encodings='{sh_words(n for n, _ in encodings)}'",
        f"    local formats='{sh_words(n for n, _ in formats)}'",
        "    COMPREPLY=()",
        "    if ((COMP_CWORD == 1)); then",
        "        if [[ $cur == -* ]]; then _rosk_words '--help --version' \"$cur\"; else _rosk_words \"$commands\" \"$cur\"; fi",
        "        return",
        "    fi",
        "    local options='' operands=''",
        "    case ${COMP_WORDS[1]} in",
    ]
    for command in commands:
        out.append(f"        {command.name})")
        cases = {}
        for option in command.options:
            kind, choices = value_kind(option)
            action = {"encodings": "_rosk_words \"$encodings\" \"$cur\"",
                      "formats": "_rosk_words \"$formats\" \"$cur\"",
                      "choices": f"_rosk_words '{sh_words(choices)}' \"$cur\"",
                      "files": "_rosk_files \"$cur\"",
                      "free": ":"}.get(kind)
            if action:
                cases.setdefault(action, []).extend(option.names)
        if cases:
            out.append("            case $prev in")
            for action, opts in cases.items():
                out.append(f"                {'|'.join(opts)}) {action}; return ;;")
            out.append("            esac")
        out.append(f"            options='{sh_words([n for o in command.options for n in o.names] + ['--help'])}'")
        out.append(f"            operands='{command.operands()}'")
        out.append("            ;;")
    out += [
        "        *) return ;;",
        "    esac",
        "    if [[ $cur == -* ]]; then",
        "        _rosk_words \"$options\" \"$cur\"",
        "    elif [[ $operands == files ]]; then",
        "        _rosk_files \"$cur\"",
        "    elif [[ $operands == commands ]]; then",
        "        _rosk_words \"$commands\" \"$cur\"",
        "    fi",
        "}",
        "complete -F _rosk rosk",
        "",
    ]
    return "\n".join(out)


def zsh_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def zsh_described(pairs):
    """name:text items for _describe, one a line, quoted."""
    return "\n".join("    " + zsh_quote(name.replace(":", "\\:") + ":" + text) for name, text in pairs)


def zsh_option_spec(option):
    text = option.text.split(". ")[0].replace("\\", "\\\\").replace("]", "\\]").replace("[", "\\[")
    kind, choices = value_kind(option)
    value = {"encodings": ":character set:_rosk_encodings",
             "formats": ":record format:_rosk_record_formats",
             "choices": f":{option.value}:({' '.join(choices)})",
             "files": f":{option.value.lower()}:_files",
             "free": f":{option.value.lower().replace(':', '')}: "}.get(kind, "")
    if len(option.names) == 1:
        return zsh_quote(f"{option.names[0]}[{text}]{value}")
    exclusive = "(" + " ".join(option.names) + ")"
    return zsh_quote(exclusive) + "{" + ",".join(option.names) + "}" + zsh_quote(f"[{text}]{value}")


def zsh_completion(commands, encodings, formats, version):
    out = [
        "#compdef rosk",
        f"# Made from the help texts of rosk {version} by cli/docs/make_docs.py: do not edit.",
        "",
        "_rosk_encodings() {",
        "  local -a names=(",
        zsh_described(encodings),
        "  )",
        "  _describe -t encodings 'character set' names",
        "}",
        "",
        "_rosk_record_formats() {",
        "  local -a names=(",
        zsh_described(formats),
        "  )",
        "  _describe -t record-formats 'record format' names",
        "}",
        "",
        "_rosk_commands() {",
        "  local -a names=(",
        zsh_described((c.name, c.summary) for c in commands),
        "  )",
        "  _describe -t commands 'rosk command' names",
        "}",
        "",
        "_rosk() {",
        "  if (( CURRENT == 2 )); then",
        "    if [[ $PREFIX == -* ]]; then",
        "      local -a options=('--help:describe the commands' '--version:print the version')",
        "      _describe -t options option options",
        "    else",
        "      _rosk_commands",
        "    fi",
        "    return",
        "  fi",
        "  local command=$words[2]",
        "  shift words",
        "  (( CURRENT-- ))",
        "  curcontext=\"${curcontext%:*:*}:rosk-$command:\"",
        "  case $command in",
    ]
    for command in commands:
        specs = [zsh_option_spec(o) for o in command.options] + ["'--help[describe the command]'"]
        operands = {"files": "'*:file:_files'", "commands": "'1:command:_rosk_commands'"}.get(command.operands())
        if operands:
            specs.append(operands)
        out.append(f"    {command.name})")
        out.append("      _arguments -S \\")
        out += [f"        {spec} \\" for spec in specs[:-1]]
        out.append(f"        {specs[-1]}")
        out.append("      ;;")
    out += [
        "  esac",
        "}",
        "",
        "_rosk \"$@\"",
        "",
    ]
    return "\n".join(out)


def main(rosk, out_dir):
    usage, commands, encodings, formats, version = read_program(rosk)
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    (out / "rosk.1").write_text(manual_page(usage, commands, encodings, formats, version), encoding="utf-8")
    (out / "rosk.bash").write_text(bash_completion(commands, encodings, formats, version), encoding="utf-8")
    (out / "_rosk").write_text(zsh_completion(commands, encodings, formats, version), encoding="utf-8")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
