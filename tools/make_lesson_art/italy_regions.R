# Prints the twenty regions of Italy as polygons: the provinces of R's "italy" map database
# (package maps), each written under the key of the region it belongs to.
# Usage: Rscript italy_regions.R OUTPUT SOURCE_NAME
library(maps)
args <- commandArgs(trailingOnly = TRUE)
region_of <- c(
  "Aosta" = "aosta",
  "Torino" = "piemonte", "Vercelli" = "piemonte", "Novara" = "piemonte", "Cuneo" = "piemonte",
  "Asti" = "piemonte", "Alessandria" = "piemonte",
  "Varese" = "lombardia", "Como" = "lombardia", "Sondrio" = "lombardia", "Milano" = "lombardia",
  "Bergamo" = "lombardia", "Brescia" = "lombardia", "Pavia" = "lombardia", "Cremona" = "lombardia",
  "Mantova" = "lombardia",
  "Bolzano-Bozen" = "trentino", "Trento" = "trentino",
  "Verona" = "veneto", "Vicenza" = "veneto", "Belluno" = "veneto", "Treviso" = "veneto",
  "Venezia" = "veneto", "Padova" = "veneto", "Rovigo" = "veneto",
  "Udine" = "friuli", "Gorizia" = "friuli", "Trieste" = "friuli", "Pordenone" = "friuli",
  "Imperia" = "liguria", "Savona" = "liguria", "Genova" = "liguria", "La Spezia" = "liguria",
  "Piacenza" = "emilia", "Parma" = "emilia", "Reggio Emilia" = "emilia", "Modena" = "emilia",
  "Bologna" = "emilia", "Ferrara" = "emilia", "Ravenna" = "emilia", "Forli'" = "emilia",
  "Massa-Carrara" = "toscana", "Lucca" = "toscana", "Pistoia" = "toscana", "Firenze" = "toscana",
  "Livorno" = "toscana", "Pisa" = "toscana", "Arezzo" = "toscana", "Siena" = "toscana",
  "Grosseto" = "toscana",
  "Perugia" = "umbria", "Terni" = "umbria",
  "Pesaro e Urbino" = "marche", "Ancona" = "marche", "Macerata" = "marche", "Ascoli Piceno" = "marche",
  "Viterbo" = "lazio", "Rieti" = "lazio", "Roma" = "lazio", "Latina" = "lazio", "Frosinone" = "lazio",
  "L'Aquila" = "abruzzo", "Teramo" = "abruzzo", "Pescara" = "abruzzo", "Chieti" = "abruzzo",
  "Campobasso" = "molise", "Isernia" = "molise",
  "Caserta" = "campania", "Benevento" = "campania", "Napoli" = "campania", "Avellino" = "campania",
  "Salerno" = "campania",
  "Foggia" = "puglia", "Bari" = "puglia", "Taranto" = "puglia", "Brindisi" = "puglia", "Lecce" = "puglia",
  "Potenza" = "basilicata", "Matera" = "basilicata",
  "Cosenza" = "calabria", "Catanzaro" = "calabria", "Reggio Calabria" = "calabria",
  "Trapani" = "sicilia", "Palermo" = "sicilia", "Messina" = "sicilia", "Agrigento" = "sicilia",
  "Caltanissetta" = "sicilia", "Enna" = "sicilia", "Catania" = "sicilia", "Ragusa" = "sicilia",
  "Siracusa" = "sicilia",
  "Sassari" = "sardegna", "Nuoro" = "sardegna", "Cagliari" = "sardegna", "Oristano" = "sardegna")
m <- map("italy", plot = FALSE, fill = TRUE)
breaks <- c(0, which(is.na(m$x)), length(m$x) + 1)
out <- file(args[1], "w", encoding = "UTF-8")
writeLines(c(
  "# The regions of Italy: longitude latitude (degrees), one polygon after each '> KEY PROVINCE'.",
  paste0("# Source: the \"italy\" map database of the R package maps (", args[2], "),"),
  "# provinces grouped by region; made by tools/make_lesson_art/extract_maps."), out)
for (i in seq_along(m$names)) {
  province <- sub(":.*", "", m$names[i])
  region <- region_of[[province]]
  idx <- (breaks[i] + 1):(breaks[i + 1] - 1)
  if (length(idx) < 3) next
  writeLines(paste0("> ", region, " ", gsub(" ", "_", m$names[i])), out)
  writeLines(sprintf("%.4f %.4f", m$x[idx], m$y[idx]), out)
}
close(out)
