// Defines one free function with an empty body and no effect.
void fa_runner_placeholder() {}
