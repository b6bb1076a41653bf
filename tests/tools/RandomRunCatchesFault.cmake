# Runs the random run twice with the self-freeing view injected and the same
# seed: both runs must fail on the sanitizer's report at the same frame and
# input, and name the seed.
#   cmake -DRUN=<bixnuna-randomrun> -DSEED=<n> -P RandomRunCatchesFault.cmake
foreach(attempt first second)
  execute_process(COMMAND "${RUN}" --seed ${SEED} --events 2000 --size 640x400 --inject-self-freeing-view
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0)
    message(FATAL_ERROR "the ${attempt} run passed over the injected fault")
  endif()
  if(NOT errors MATCHES "heap-use-after-free")
    message(FATAL_ERROR "the ${attempt} run gave no use-after-free report:\n${errors}")
  endif()
  string(REGEX MATCH "random run: seed ${SEED}, start [0-9]+, frame [0-9]+, input: [^\n]*" line "${errors}")
  if(NOT line)
    message(FATAL_ERROR "the ${attempt} run did not name the seed, frame and input:\n${errors}")
  endif()
  set(${attempt} "${line}")
endforeach()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the seed did not replay the fault:\n  ${first}\n  ${second}")
endif()
message(STATUS "${first}")
