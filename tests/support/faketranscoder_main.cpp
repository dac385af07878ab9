// fake_transcoder: a stand-in for ffmpeg in tests. It is a real program, started the
// way the export code starts ffmpeg (program plus argument list), and does what a
// script tells it, so that progress reports, the overwrite question, the argument list
// and exit codes or crashes can be tested without a real transcode.
//
// The script is the file named by the environment variable
// ZENTROK_FAKE_TRANSCODER_SCRIPT (children inherit the test's environment). One
// command per line; blank lines and lines starting with "#" are skipped. In TEXT the
// escapes \n \r \t \\ and \s (a blank, for trailing blanks) are decoded.
//
//   stderr TEXT       write TEXT to standard error and flush (ffmpeg reports there)
//   stdout TEXT       the same on standard output
//   wait MS           sleep MS milliseconds (lets the reader see separate chunks)
//   until PATH        wait until the file PATH exists (a test lets the run go on by
//                     making it), at most two minutes
//   answers PATH      where "ask" records the answers it read (appended, one a line)
//   ask TEXT          write TEXT to standard error, read one line from standard input
//                     and record it ("<eof>" at end of input); unless it begins with
//                     "y" or "Y", print "Not overwriting - exiting" and exit 1, as
//                     ffmpeg does
//   argv PATH         write this run's arguments to PATH, each followed by a NUL byte;
//                     "%n" in PATH is replaced by the run number
//   remove PATH       delete the file PATH (a file that goes away while ffmpeg runs)
//   pid PATH          write this process's id to PATH (complete when PATH appears)
//   output BYTES      write BYTES bytes ("v") to the last argument (the output file),
//                     creating or truncating it; nothing when that argument follows
//                     "-i" (a probe names no output: the last argument is its input)
//   exit CODE         exit now with CODE (the end of the script exits with 0)
//   abort             crash (SIGABRT)
//
// Runs are counted in the file "<script>.runs" (the export runs one process at a time).
// A section "[run N]" holds the commands of the N-th run only; the commands before the
// first section are the script of every run that has no section of its own.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

std::string decode(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

int nextRun(const std::string &script)
{
    const std::string counter = script + ".runs";
    int run = 0;
    {
        std::ifstream in(counter);
        in >> run;
    }
    ++run;
    std::ofstream out(counter, std::ios::trunc);
    out << run << "\n";
    return run;
}

void writeAll(FILE *f, const std::string &text)
{
    fwrite(text.data(), 1, text.size(), f);
    fflush(f);
}

} // namespace

int main(int argc, char **argv)
{
    const char *scriptPath = std::getenv("ZENTROK_FAKE_TRANSCODER_SCRIPT");
    if (!scriptPath || !*scriptPath) {
        std::fprintf(stderr, "fake_transcoder: ZENTROK_FAKE_TRANSCODER_SCRIPT is not set\n");
        return 2;
    }
    std::ifstream in(scriptPath);
    if (!in) {
        std::fprintf(stderr, "fake_transcoder: cannot read %s: %s\n", scriptPath, std::strerror(errno));
        return 2;
    }
    const int run = nextRun(scriptPath);

    std::vector<std::string> common, own;
    std::vector<std::string> *target = &common;
    bool haveOwn = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            int n = 0;
            if (std::sscanf(line.c_str(), "[run %d]", &n) == 1 && n == run) {
                target = &own;
                haveOwn = true;
            } else {
                target = nullptr;
            }
            continue;
        }
        if (target)
            target->push_back(line);
    }

    std::string answersPath;
    for (const std::string &command : haveOwn ? own : common) {
        const size_t blank = command.find(' ');
        const std::string word = command.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : command.substr(blank + 1);
        if (word == "stderr") {
            writeAll(stderr, decode(rest));
        } else if (word == "stdout") {
            writeAll(stdout, decode(rest));
        } else if (word == "wait") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(rest.c_str())));
        } else if (word == "until") {
            for (int waited = 0; waited < 120000 && !std::ifstream(rest); waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (word == "answers") {
            answersPath = rest;
        } else if (word == "ask") {
            writeAll(stderr, decode(rest));
            std::string answer;
            const bool got = static_cast<bool>(std::getline(std::cin, answer));
            if (!answersPath.empty()) {
                std::ofstream a(answersPath, std::ios::app);
                a << (got ? answer : std::string("<eof>")) << "\n";
            }
            if (!got || answer.empty() || (answer[0] != 'y' && answer[0] != 'Y')) {
                writeAll(stderr, "Not overwriting - exiting\n");
                return 1;
            }
        } else if (word == "argv") {
            std::string path = rest;
            const size_t at = path.find("%n");
            if (at != std::string::npos)
                path.replace(at, 2, std::to_string(run));
            std::ofstream a(path, std::ios::binary | std::ios::trunc);
            for (int i = 1; i < argc; ++i)
                a.write(argv[i], std::streamsize(std::strlen(argv[i]) + 1));
        } else if (word == "remove") {
            std::remove(rest.c_str());
        } else if (word == "pid") {
            const std::string fresh = rest + ".new";
            {
                std::ofstream p(fresh, std::ios::trunc);
                p << getpid() << "\n";
            }
            std::rename(fresh.c_str(), rest.c_str());
        } else if (word == "output") {
            if (argc < 2) {
                writeAll(stderr, "fake_transcoder: no output argument\n");
                return 2;
            }
            if (argc >= 3 && std::strcmp(argv[argc - 2], "-i") == 0)
                continue; // a probe: never touch its input
            std::ofstream o(argv[argc - 1], std::ios::binary | std::ios::trunc);
            const std::string bytes(size_t(std::atol(rest.c_str())), 'v');
            o.write(bytes.data(), std::streamsize(bytes.size()));
            if (!o) {
                writeAll(stderr, "fake_transcoder: cannot write the output\n");
                return 2;
            }
        } else if (word == "exit") {
            return std::atoi(rest.c_str());
        } else if (word == "abort") {
            std::signal(SIGABRT, SIG_DFL);
            std::abort();
        } else {
            std::fprintf(stderr, "fake_transcoder: unknown command '%s'\n", word.c_str());
            return 2;
        }
    }
    return 0;
}
