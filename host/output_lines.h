#pragma once
// The lines of one output stream on their way from the program to where its output goes: bytes
// come in as the program writes them and leave as whole lines, never a piece of one. While
// nobody takes them the lines wait, up to `capacity` bytes; past that lines are dropped whole
// and counted, and where lines were dropped a line of its own says how many. Once one line is
// dropped every later one goes too, until the lines waiting have been taken down to half the
// capacity: so a reader sees the lines before a gap, one line that counts it, and the lines
// after it, in the order they were written, never a short line from inside a gap that happened
// to fit. A line longer than the capacity cannot wait whole and is dropped whole too.
//
// Threads: none of its own; the output pump calls it under its lock.

#include <cstddef>
#include <deque>
#include <string>

class OutputLines {
public:
    explicit OutputLines(size_t capacity);

    // Takes bytes as they were written; each line they complete waits to be taken, or is dropped.
    void add(const char* bytes, size_t count);
    // The stream ends: a last line without its line end waits to be taken too.
    void end();
    // The next line to write, with its line end (only a last line may have none); false when
    // none waits.
    bool take(std::string& line);
    bool empty() const { return lines_.empty(); }

    // The line that stands where `count` lines were dropped.
    static std::string droppedLine(size_t count);

private:
    // A line, or (with `dropped` above 0) the place where that many lines were dropped.
    struct Entry {
        std::string text;
        size_t dropped = 0;
    };

    void complete(std::string&& line);
    void drop();

    size_t capacity_;
    size_t queuedBytes_ = 0;  // of the lines waiting; the places of drops cost nothing
    std::deque<Entry> lines_;
    std::string partial_;     // the line being written
    bool discarding_ = false;  // the line being written is longer than the capacity
    bool dropping_ = false;    // in a gap: lines are dropped until half the capacity is free
};
