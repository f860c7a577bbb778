#pragma once
// Keeps what the process prints from ever holding it. Standard output and error are pipes of the
// process's own, which a thread of the pump empties as soon as anything is written, into a
// bounded queue of whole lines (host/output_lines.h); another thread per stream writes the
// lines to where the program's output was going, and only that thread waits when nobody reads
// there. So a full pipe or a paused terminal stops no thread that prints, nor the quit: lines
// printed while nobody reads wait, and past the queue's room they are dropped whole and a line
// says how many once output flows again.
//
// The descriptors the program was given stay as they were (the parent may share them): one
// handed over non-blocking is waited on like a blocking one, its lines never thrown away for a
// reader that is only behind. Standard output and error that go to the same place (a terminal,
// one pipe) share one queue, so that their lines keep their order.
//
// Threads: start once, on the main thread, before anything prints or any thread starts. Any
// thread may finish, on its way out of the process.

// Puts the pump between the process and its standard output and error. Without the pipes or
// threads it needs, the process prints as it did without it.
void host_startOutputPump();

// Flushes the C streams into the pump, ends a last line that has no line end yet, and waits
// until what waits is written: a quarter of a second, and past that only while its destination
// still takes more (nobody reading leaves it full), for at most a few seconds. Every way out of
// the process calls it (normal returns from main too): what was printed before comes out unless
// nobody reads it, also on a machine so busy that the pump's threads wait long for their turn.
void host_finishOutput();

// Tests: `hook` runs on a stream's writing thread before each line it writes (nullptr: none).
void host_setOutputWriteHook(void (*hook)());
