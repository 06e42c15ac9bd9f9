#pragma once
// `fascicolo-ar tracker`: the page tracker on a camera input, or the rating of target images.

namespace fa::tracker {

// `fascicolo-ar tracker ...`: argv[0] is the program, argv[1] the word "tracker" or the
// first option. Returns the exit status: 0 done, 2 bad command line or unusable input.
int tracker_tool_main(int argc, char** argv);

}  // namespace fa::tracker
