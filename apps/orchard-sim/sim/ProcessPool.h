// Games played in forked processes, several at a time. A game run uses the game's
// process-wide registries, so each task gets a process of its own: a fresh copy of the parent,
// which no earlier game has touched, and whose crash takes only its own task with it. The
// task reports one line of text through a pipe; the parent collects the lines as they come.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sim {

struct TaskOutcome {
    bool reported = false;  // the task sent its line and its process ended well
    std::string line;       // what it sent, without the line break
    std::string failure;    // otherwise why not: "was killed by signal 9 (Killed)", ...
};

// Runs tasks 0 .. count - 1, at most `jobs` processes at a time, in order of index. `work`
// runs in the child and answers its line (the child then ends); it may also end the child
// early with reportAndExit. `done` is called in the parent as each task ends, in the order
// they end. Answers the outcomes by task index.
std::vector<TaskOutcome> runTasks(
    size_t count, int jobs, const std::function<std::string(size_t task)>& work,
    const std::function<void(size_t task, const TaskOutcome&)>& done = {});

// Inside a task: sends `line` as the task's report and ends its process at once.
[[noreturn]] void reportAndExit(const std::string& line);

// The processors of this machine, at least 1 and at most `cap`.
int processors(int cap = 16);

}  // namespace sim
