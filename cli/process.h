#pragma once

// The process around a command of zentrix-cli or zentrix-render: argv's arguments to CliMain,
// standard output written through a buffer whose failure fails the command ("zentrix-cli:
// standard output: REASON", status 1), and the conditions that keep a fault a plain failure:
// closed standard descriptors held so that no file a command opens takes their place, and
// SIGXFSZ ignored so that a write beyond the file size limit fails with EFBIG and its
// temporary file is removed.
int RunCommandLine(int argc, char** argv);
