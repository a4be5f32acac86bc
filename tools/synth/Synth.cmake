# The sound synthesiser and the sounds it makes. No audio file is kept in the repository: every
# assets/sounds/NAME.sfx becomes bin/assets/sounds/NAME.wav (or .ogg) at build time, rebuilt only
# when its description or the synthesiser changes. Include from the root after cmake/Assets.cmake.
get_filename_component(skyrope_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(synth_dir ${skyrope_root}/tools/synth)
set(sound_dir ${skyrope_root}/assets/sounds)

add_library(skyrope_synth_core STATIC
  ${synth_dir}/SoundDescription.cpp
  ${synth_dir}/SoundParser.cpp
  ${synth_dir}/SoundRenderer.cpp
  ${synth_dir}/WavWriter.cpp)
target_include_directories(skyrope_synth_core PUBLIC ${skyrope_root}/tools)
# The synthesiser runs in every build, Debug ones too: optimise it so the sounds stay quick.
target_compile_options(skyrope_synth_core PRIVATE -O2)
skyrope_warnings(skyrope_synth_core)

add_executable(skyrope_synth ${synth_dir}/main.cpp)
target_link_libraries(skyrope_synth PRIVATE skyrope_synth_core)
skyrope_warnings(skyrope_synth)

# The music and the long jingles ship as Ogg Vorbis (a tenth of their size): the synthesiser's WAV
# stays in the build folder and Debian's oggenc compresses it. Their clips are named .ogg.
set(compressed_sounds music_loop level_complete level_failed)
find_program(OGGENC oggenc REQUIRED)

# The asset copy (skyrope_assets) copies assets/ over bin/assets but never deletes there, so the
# files made here survive it; a sound committed under the same name would overwrite one.
file(GLOB sound_descriptions CONFIGURE_DEPENDS ${sound_dir}/*.sfx)
set(sound_files)
foreach(description IN LISTS sound_descriptions)
  get_filename_component(sound_name ${description} NAME_WE)
  if(EXISTS ${sound_dir}/${sound_name}.wav OR EXISTS ${sound_dir}/${sound_name}.ogg)
    message(FATAL_ERROR "assets/sounds/${sound_name} would overwrite the sound made from "
                        "${sound_name}.sfx: remove the file, sounds are made at build time")
  endif()
  if(sound_name IN_LIST compressed_sounds)
    set(wave_file ${CMAKE_BINARY_DIR}/sounds/${sound_name}.wav)
    set(sound_file ${CMAKE_BINARY_DIR}/bin/assets/sounds/${sound_name}.ogg)
    add_custom_command(OUTPUT ${sound_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sounds
      COMMAND skyrope_synth ${description} ${wave_file}
      COMMAND ${OGGENC} --quiet --quality=3 --output=${sound_file} ${wave_file}
      DEPENDS skyrope_synth ${description}
      COMMENT "Synthesising sounds/${sound_name}.ogg"
      VERBATIM)
  else()
    set(sound_file ${CMAKE_BINARY_DIR}/bin/assets/sounds/${sound_name}.wav)
    add_custom_command(OUTPUT ${sound_file}
      COMMAND skyrope_synth ${description} ${sound_file}
      DEPENDS skyrope_synth ${description}
      COMMENT "Synthesising sounds/${sound_name}.wav"
      VERBATIM)
  endif()
  list(APPEND sound_files ${sound_file})
endforeach()
add_custom_target(skyrope_sounds ALL DEPENDS ${sound_files})

file(GLOB_RECURSE synth_test_sources CONFIGURE_DEPENDS ${skyrope_root}/tests/tools/*.cpp)
if(SKYROPE_TESTS AND synth_test_sources)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  enable_testing()
  add_executable(synth_tests ${synth_test_sources})
  target_link_libraries(synth_tests PRIVATE
    skyrope_synth_core GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(synth_tests PRIVATE SKYROPE_SOUND_DIR="${sound_dir}")
  skyrope_warnings(synth_tests)
  gtest_discover_tests(synth_tests DISCOVERY_TIMEOUT 60)
endif()
